#pragma once
// The game's "now": the time is taken once per process (from an NTP server
// when one answers, else from the device clock) and then only advanced by the
// engine's unscaled clock, so changing the device clock does not move game
// time. Also keeps named date-times in the stored settings.
//
// The query runs on a thread of its own, name lookup included, so no frame
// waits for it: the device clock stands in until a sane answer arrives
// within the time-out, and for good when none does.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "model/MonoSingleton.h"
#include "player/NtpClient.h"

namespace tarnel {

class TimeManager : public MonoSingleton<TimeManager> {
  public:
    // Keys of stored date-times.
    static constexpr const char* ShowRewardAdTime = "ShowRewardAdTime";
    static constexpr const char* UploadCloudDataTime = "UploadCloudDataTime";
    static constexpr const char* DownLoadCloudDataTime = "DownLoadCloudDataTime";
    static constexpr const char* EnergyRecoverTime = "EnergyRecoverTime";
    static constexpr const char* DefaultDateText = "1900-01-01";

    // The stored setting naming the time server as "host" or "host:port".
    // An empty value turns the query off and the device clock is used.
    static constexpr const char* TIME_SERVER_URL = "TIME_SERVER_URL";
    static constexpr const char* DefaultTimeServer = "pool.ntp.org";
    // Only the game in a window asks: headless runs and tests keep to the
    // device clock, as a replay must not depend on, or talk to, a server
    // outside the machine.
    static inline bool networkQueryEnabled = false;
    // The device clock's time at start, when a recording or a replay fixes
    // it, so a replay counts its timers and rewards from the same moment.
    static inline std::optional<engine::DateTime> deviceStartTime;
    // The room waits for the answer before the offline reward, so the wait is kept short.
    static constexpr std::chrono::milliseconds ReceiveTimeout{2000};
    // The whole query (lookup, exchange) gets this long; a later answer is ignored.
    static constexpr std::chrono::milliseconds QueryDeadline{3000};
    // The stored setting with the last accepted network time.
    static constexpr const char* LastNetworkTime = "LastNetworkTime";
    // An answer more than this after the device clock (or the last accepted
    // time, when that is later), or before the last accepted time, is refused.
    static constexpr double MaxSecondsAhead = 2 * 24 * 3600;
    static constexpr double MaxSecondsBack = 24 * 3600;
    // No answer before this can be true: the game did not exist yet.
    static engine::DateTime EarliestPlausibleTime() {
        return engine::DateTime::FromCivil(2024, 1, 1);
    }

    // Takes the device time as the reference and starts a new query; runs once on creation.
    engine::DateTime InitNetworkTime();
    // True once the query has ended one way or the other (at once when it is off).
    bool IsSettled();
    // Why a network time cannot be trusted beside the device clock and the
    // last accepted time, or nullopt when it can.
    static std::optional<std::string> RejectTime(
        const engine::DateTime& network, const engine::DateTime& device,
        const std::optional<engine::DateTime>& lastTrusted);
    engine::DateTime GetCurrentTime() const;

    // Nullopt (and an error line) when the stored text is not a date-time.
    std::optional<engine::DateTime> LoadDateTime(
        const std::string& key, const std::string& defaultText = DefaultDateText) const;
    void SaveDateTime(const std::string& key) const;
    void SaveDateTime(const std::string& key, const engine::DateTime& time) const;
    // Seconds from the stored date-time to now; nullopt when it cannot be read.
    std::optional<double> GetNowTimeSpan(const std::string& key,
                                         const std::string& defaultText = DefaultDateText) const;
    double GetNowTimeSpan(const engine::DateTime& time) const;

    ~TimeManager() override { ++_referenceVersion; }

    const engine::DateTime& initDataTime() const { return _initDataTime; }
    double offset() const { return _offset; }
    bool isNetworkTime() const { return _isNetworkTime; }
    // Goes up whenever the reference (initDataTime, offset) of the running
    // manager may have changed: a manager made or gone, a network time taken.
    // A reader may keep what it worked out from them until then, without
    // looking for the manager at every frame.
    static unsigned long long ReferenceVersion() { return _referenceVersion; }

    // The local date-time of an NTP time (milliseconds since 1900-01-01 UTC).
    static engine::DateTime LocalTimeFromNtp(uint64_t millisecondsSince1900);

    struct PendingQuery;

  protected:
    void OnInit() override { InitNetworkTime(); }
    void Update(float) override { IsSettled(); }
    // Only a query in flight is looked at each frame.
    engine::Due NextUpdate() const override {
        return _query ? engine::Due::Now() : engine::Due::Never();
    }

  private:
    static double UnscaledTime();
    // Takes the answer as the reference, or logs why not.
    void Adopt(const NtpResult& answer);

    engine::DateTime _initDataTime;
    double _offset = 0;
    bool _isNetworkTime = false;
    std::shared_ptr<PendingQuery> _query;
    static inline unsigned long long _referenceVersion = 0;
};

}  // namespace tarnel
