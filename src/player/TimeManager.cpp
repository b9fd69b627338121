/*
 * Keeps game time as a pair: a reference date-time and the engine clock's reading taken with it,
 * so now is the reference plus the seconds run since. InitNetworkTime sets the pair from the
 * device and gives a detached thread a shared slot for the server's answer. IsSettled, called each
 * frame while a query is pending, collects that answer or gives up at the deadline. Adopt then
 * puts it through RejectTime and either moves the reference or logs the reason and leaves the
 * device's. The thread touches the slot, not the manager, and the slot's mutex guards the answer.
 */
#include "player/TimeManager.h"

#include <charconv>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/runtime/Engine.h"

namespace tarnel {

namespace {

// 70 years with 17 leap days are 25567 days of 86400 seconds.
constexpr int64_t SecondsFrom1900To1970 = 2208988800;

struct TimeServer {
    std::string host;
    uint16_t port = NtpClient::DefaultPort;
};

// "host" or "host:port"; nullopt for an empty host or a bad port.
std::optional<TimeServer> ParseTimeServer(const std::string& setting) {
    // Without a colon this is npos, so substr takes the whole text as the host and the default
    // port stays.
    const size_t colon = setting.rfind(':');
    TimeServer server{setting.substr(0, colon)};
    if (colon != std::string::npos) {
        const char* first = setting.data() + colon + 1;
        const char* last = setting.data() + setting.size();
        auto [end, error] = std::from_chars(first, last, server.port);
        // Digits must fill the rest of the text and fit 16 bits: "host:", "host:12x", "host:70000"
        // and "host:0" are each refused.
        if (error != std::errc() || end != last || first == last || server.port == 0)
            return std::nullopt;
    }
    if (server.host.empty()) return std::nullopt;
    return server;
}

// Read on the main thread: the settings are not shared with the query's thread.
std::string TimeServerSetting() {
    return engine::Prefs::Get().GetString(TimeManager::TIME_SERVER_URL,
                                          TimeManager::DefaultTimeServer);
}

NtpResult QueryTimeServer(const std::string& setting) {
    auto server = ParseTimeServer(setting);
    if (!server) return {std::nullopt, "no usable time server in \"" + setting + "\""};
    return NtpClient(server->host, server->port, TimeManager::ReceiveTimeout).Query();
}

}  // namespace

engine::DateTime TimeManager::LocalTimeFromNtp(uint64_t millisecondsSince1900) {
    const auto secondsSince1900 = static_cast<int64_t>(millisecondsSince1900 / 1000);
    return engine::DateTime::FromUnix(secondsSince1900 - SecondsFrom1900To1970);
}

// Shared with the query's thread, which may outlive the manager (a lookup
// that hangs): the thread only ever writes the answer here.
struct TimeManager::PendingQuery {
    std::mutex mutex;
    std::optional<NtpResult> answer;
    std::chrono::steady_clock::time_point deadline;
};

engine::DateTime TimeManager::InitNetworkTime() {
    _initDataTime = deviceStartTime.value_or(engine::DateTime::Now());
    _offset = UnscaledTime();
    _isNetworkTime = false;
    ++_referenceVersion;
    // An earlier query's thread holds its own pointer to its slot, so a late answer still has
    // somewhere to go but no longer reaches this manager.
    _query.reset();
    if (!networkQueryEnabled) {
        engine::Log::Info("Network time is off in this run; the device clock is used");
        return _initDataTime;
    }
    auto query = std::make_shared<PendingQuery>();
    query->deadline = std::chrono::steady_clock::now() + QueryDeadline;
    // The setting is read while the lambda is built, still on the calling thread.
    std::thread([query, setting = TimeServerSetting()] {
        NtpResult answer = QueryTimeServer(setting);
        // Locked once the answer is in hand; held during the query, the lock would make IsSettled
        // stall a frame.
        std::lock_guard lock(query->mutex);
        query->answer = std::move(answer);
    }).detach();
    _query = std::move(query);
    return _initDataTime;
}

bool TimeManager::IsSettled() {
    if (!_query) return true;
    std::optional<NtpResult> answer;
    {
        std::lock_guard lock(_query->mutex);
        answer = std::move(_query->answer);
    }
    // An answer already there wins even when the deadline has passed too.
    if (answer) {
        Adopt(*answer);
    } else if (std::chrono::steady_clock::now() >= _query->deadline) {
        Adopt({std::nullopt, "no answer within the time-out"});
    } else {
        return false;
    }
    _query.reset();
    return true;
}

void TimeManager::Adopt(const NtpResult& answer) {
    std::optional<std::string> error;
    if (!answer.millisecondsSince1900) error = answer.error;
    engine::DateTime network;
    if (!error) {
        network = LocalTimeFromNtp(*answer.millisecondsSince1900);
        auto lastText = engine::Prefs::Get().GetString(LastNetworkTime, "");
        error = RejectTime(network, engine::DateTime::Now(), engine::DateTime::Parse(lastText));
    }
    if (error) {
        engine::Log::Error(">>>>>>>>InitNetworkTime Error:" + *error);
        return;
    }
    _initDataTime = network;
    // Must change together with the reference: with offset 5 and the clock at 65, now is the
    // reference plus 60 seconds. Moving one without the other would make game time jump.
    _offset = UnscaledTime();
    _isNetworkTime = true;
    ++_referenceVersion;
    SaveDateTime(LastNetworkTime, network);
}

std::optional<std::string> TimeManager::RejectTime(
    const engine::DateTime& network, const engine::DateTime& device,
    const std::optional<engine::DateTime>& lastTrusted) {
    const engine::DateTime latestKnown = lastTrusted ? std::max(device, *lastTrusted) : device;
    // The limit itself still passes: with the device at 1 March 00:00 and no later accepted time,
    // 3 March 00:00 (172800 seconds) is taken and one second more is refused. Being behind the
    // device clock is no reason to refuse.
    if (network.SecondsSince(latestKnown) > MaxSecondsAhead)
        return "the server's time " + network.ToString() + " is far ahead of " +
               latestKnown.ToString();
    if (network < EarliestPlausibleTime())
        return "the server's time " + network.ToString() + " is before the game existed";
    if (lastTrusted && lastTrusted->SecondsSince(network) > MaxSecondsBack)
        return "the server's time " + network.ToString() + " is before the last accepted " +
               lastTrusted->ToString();
    return std::nullopt;
}

double TimeManager::UnscaledTime() {
    return engine::Engine::Time();
}

engine::DateTime TimeManager::GetCurrentTime() const {
    return _initDataTime.AddSeconds(UnscaledTime() - _offset);
}

std::optional<engine::DateTime> TimeManager::LoadDateTime(const std::string& key,
                                                          const std::string& defaultText) const {
    // The default goes through the same parse, so its text must be a date-time too.
    const std::string text = engine::Prefs::Get().GetString(key, defaultText);
    auto time = engine::DateTime::Parse(text);
    if (!time) engine::Log::Error("TimeManager: stored " + key + " is not a date-time: " + text);
    return time;
}

void TimeManager::SaveDateTime(const std::string& key) const {
    SaveDateTime(key, GetCurrentTime());
}

void TimeManager::SaveDateTime(const std::string& key, const engine::DateTime& time) const {
    engine::Prefs::Get().SetString(key, time.ToString());
}

std::optional<double> TimeManager::GetNowTimeSpan(const std::string& key,
                                                  const std::string& defaultText) const {
    auto stored = LoadDateTime(key, defaultText);
    if (!stored) return std::nullopt;
    return GetNowTimeSpan(*stored);
}

double TimeManager::GetNowTimeSpan(const engine::DateTime& time) const {
    // Keeps the fraction of the current second, which GetCurrentTime drops.
    return _initDataTime.SecondsSince(time) + (UnscaledTime() - _offset);
}

}  // namespace tarnel
