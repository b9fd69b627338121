#include "player/TimeManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/runtime/Engine.h"
#include "player/NtpClient.h"

namespace tarnel {

namespace {

constexpr int64_t SecondsFrom1900To1970 = 2208988800;

struct TimeServer {
    std::string host;
    uint16_t port = NtpClient::DefaultPort;
};

// "host" or "host:port"; nullopt for an empty host or a bad port.
std::optional<TimeServer> ParseTimeServer(const std::string& setting) {
    const size_t colon = setting.rfind(':');
    TimeServer server{setting.substr(0, colon)};
    if (colon != std::string::npos) {
        const char* first = setting.data() + colon + 1;
        const char* last = setting.data() + setting.size();
        auto [end, error] = std::from_chars(first, last, server.port);
        if (error != std::errc() || end != last || first == last || server.port == 0)
            return std::nullopt;
    }
    if (server.host.empty()) return std::nullopt;
    return server;
}

NtpResult QueryTimeServer() {
    const std::string setting = engine::Prefs::Get().GetString(TimeManager::TIME_SERVER_URL,
                                                               TimeManager::DefaultTimeServer);
    auto server = ParseTimeServer(setting);
    if (!server) return {std::nullopt, "no usable time server in \"" + setting + "\""};
    return NtpClient(server->host, server->port, TimeManager::ReceiveTimeout).Query();
}

}  // namespace

engine::DateTime TimeManager::LocalTimeFromNtp(uint64_t millisecondsSince1900) {
    const auto secondsSince1900 = static_cast<int64_t>(millisecondsSince1900 / 1000);
    return engine::DateTime::FromUnix(secondsSince1900 - SecondsFrom1900To1970);
}

engine::DateTime TimeManager::InitNetworkTime() {
    NtpResult answer = networkQueryEnabled ? QueryTimeServer() : NtpResult{};
    _isNetworkTime = answer.millisecondsSince1900.has_value();
    if (!networkQueryEnabled) {
        engine::Log::Info("Network time is off in this run; the device clock is used");
        _initDataTime = engine::DateTime::Now();
    } else if (_isNetworkTime) {
        _initDataTime = LocalTimeFromNtp(*answer.millisecondsSince1900);
    } else {
        engine::Log::Error(">>>>>>>>InitNetworkTime Error:" + answer.error);
        _initDataTime = engine::DateTime::Now();
    }
    _offset = UnscaledTime();
    return _initDataTime;
}

double TimeManager::UnscaledTime() {
    return engine::Engine::Time();
}

engine::DateTime TimeManager::GetCurrentTime() const {
    return _initDataTime.AddSeconds(UnscaledTime() - _offset);
}

std::optional<engine::DateTime> TimeManager::LoadDateTime(const std::string& key,
                                                          const std::string& defaultText) const {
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
