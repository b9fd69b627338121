/*
 * Turns calendar fields into a single count of seconds since 0001-01-01, and back. Parse and
 * FromUnix both end in FromCivil, which builds the count; Year, Month, Day and ToString undo it
 * through CivilFromDays. The two day helpers count from 1970-01-01, so kEpochOffsetDays is added
 * on the way in and subtracted on the way out. No time zone is kept, so differences between two
 * values follow the wall clock, even across a daylight-saving change.
 */
#include "engine/core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down and keep
    // yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. For doe 135080 that is (135080 - 92 + 3) /
    // 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March, so 10 is January: doy 306 gives mp 10 and day 1, and the year
    // goes up by one again below.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// This comes to 719162.
const int64_t kEpochOffsetDays = -DaysFromCivil(1, 1, 1);  // days from 0001-01-01 to 1970-01-01

bool ValidDate(int y, int mo, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1) return false;
    // 2000 is a leap year and 1900 is not.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[mo - 1] + (mo == 2 && leap ? 1 : 0);
}
}  // namespace

// Checks no field: Parse tests the ranges before calling it.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                   kEpochOffsetDays;
    return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

namespace {
// The digits of `text` from `at` on, as a number; nullopt unless all `count` are digits.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The written form itself, "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd", read
// without the scanner: what nearly every stored text is.
bool ReadPlain(std::string_view t, int& y, int& mo, int& d, int& h, int& mi, int& se) {
    // The length is tested first, so every fixed position read below lies inside the text.
    if ((t.size() != 10 && t.size() != 19) || t[4] != '-' || t[7] != '-') return false;
    const auto year = Digits(t, 0, 4), month = Digits(t, 5, 2), day = Digits(t, 8, 2);
    if (!year || !month || !day) return false;
    y = *year, mo = *month, d = *day, h = mi = se = 0;
    if (t.size() == 10) return true;
    if (t[10] != ' ' || t[13] != ':' || t[16] != ':') return false;
    const auto hour = Digits(t, 11, 2), minute = Digits(t, 14, 2), second = Digits(t, 17, 2);
    if (!hour || !minute || !second) return false;
    h = *hour, mi = *minute, se = *second;
    return true;
}

// Any other text the scanner takes: signs, spaces, fewer digits.
bool ReadScanned(std::string_view text, int& y, int& mo, int& d, int& h, int& mi, int& se) {
    std::string s(text);
    // %n stores how many characters were read and does not add to the returned count. Comparing it
    // with the size refuses trailing text: "2024-5-6 7:8:9" reads all 14 characters, while an
    // added letter fails.
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &se, &consumed) ==
            6 &&
        consumed == static_cast<int>(s.size()))
        return true;
    h = mi = se = 0;
    return std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &consumed) == 3 &&
           consumed == static_cast<int>(s.size());
}
}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!ReadPlain(text, y, mo, d, h, mi, se) && !ReadScanned(text, y, mo, d, h, mi, se))
        return std::nullopt;
    // The scanner lets signs through, so an hour of -1 can arrive here and the lower bounds are
    // needed too.
    if (!ValidDate(y, mo, d) || h < 0 || h > 23 || mi < 0 || mi > 59 || se < 0 || se > 59)
        return std::nullopt;
    return FromCivil(y, mo, d, h, mi, se);
}

DateTime DateTime::FromUnix(int64_t unixSeconds) {
    time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                     local.tm_min, local.tm_sec);
}

DateTime DateTime::Now() {
    return FromUnix(static_cast<int64_t>(std::time(nullptr)));
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(_seconds / 86400 - kEpochOffsetDays, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(_seconds / 86400 - kEpochOffsetDays, y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(_seconds / 86400 - kEpochOffsetDays, y, m, d);
    return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds down, not toward zero: 1.9 adds one second and -0.5 takes one away.
    return DateTime(_seconds + static_cast<int64_t>(std::floor(seconds)));
}

std::string DateTime::ToString() const {
    int y, m, d;
    CivilFromDays(_seconds / 86400 - kEpochOffsetDays, y, m, d);
    // Times before year 1 or after 9999 keep the printer's signs and widths.
    if (_seconds < 0 || y > 9999) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(),
                      Second());
        return buf;
    }
    std::string text = "0000-00-00 00:00:00";
    // Fills digits from the right, padding with zeros: 7 at width 2 becomes "07". The separators
    // already in the text stay.
    auto put = [&text](size_t at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10) text[at + i] = char('0' + value % 10);
    };
    put(0, y, 4);
    put(5, m, 2);
    put(8, d, 2);
    put(11, Hour(), 2);
    put(14, Minute(), 2);
    put(17, Second(), 2);
    return text;
}

}  // namespace engine
