#pragma once
// A local calendar date-time to the second. Text form "yyyy-MM-dd HH:mm:ss";
// the reader also accepts a bare "yyyy-MM-dd".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
  public:
    DateTime() = default;  // 0001-01-01 00:00:00
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    static std::optional<DateTime> Parse(std::string_view text);
    // The local time of this machine now.
    static DateTime Now();
    // The local date-time of a Unix time stamp (seconds since 1970 UTC).
    static DateTime FromUnix(int64_t unixSeconds);

    std::string ToString() const;
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((_seconds % 86400) / 3600); }
    int Minute() const { return static_cast<int>((_seconds % 3600) / 60); }
    int Second() const { return static_cast<int>(_seconds % 60); }

    DateTime AddSeconds(double seconds) const;
    // Whole and fractional seconds from `other` to this.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(_seconds - other._seconds);
    }
    int64_t TotalSeconds() const { return _seconds; }

    auto operator<=>(const DateTime&) const = default;

  private:
    explicit DateTime(int64_t seconds) : _seconds(seconds) {}
    int64_t _seconds = 0;  // since 0001-01-01 00:00:00 local
};

}  // namespace engine
