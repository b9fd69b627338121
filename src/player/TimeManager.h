#pragma once
// The game's "now": the time is taken once per process (from an NTP server
// when one answers, else from the device clock) and then only advanced by the
// engine's unscaled clock, so changing the device clock does not move game
// time. Also keeps named date-times in the stored settings.
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "flow/MonoSingleton.h"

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
    // Headless runs and tests keep to the device clock: a replay must not
    // depend on, or talk to, a server outside the machine.
    static inline bool networkQueryEnabled = true;
    // Start-up waits for the answer, so the wait is kept short.
    static constexpr std::chrono::milliseconds ReceiveTimeout{2000};

    // Takes the time again and resets the reference; runs once on creation.
    engine::DateTime InitNetworkTime();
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

    const engine::DateTime& initDataTime() const { return _initDataTime; }
    double offset() const { return _offset; }
    bool isNetworkTime() const { return _isNetworkTime; }

    // The local date-time of an NTP time (milliseconds since 1900-01-01 UTC).
    static engine::DateTime LocalTimeFromNtp(uint64_t millisecondsSince1900);

  protected:
    void OnInit() override { InitNetworkTime(); }

  private:
    static double UnscaledTime();

    engine::DateTime _initDataTime;
    double _offset = 0;
    bool _isNetworkTime = false;
};

}  // namespace tarnel
