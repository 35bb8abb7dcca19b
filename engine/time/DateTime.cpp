/*
 * Converts between a count of ticks and calendar fields, and between readings and text. A DateTime
 * stores nothing but its ticks, so the calendar getters work out their field anew through CivilOf.
 * FromParts goes the other way through DaysFromCivil. Both helpers count days from 1970, and
 * kUnixEpochDays shifts that to the year 1 origin of the ticks.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;

// Days since 1970-01-01 of a civil date (H. Hinnant's algorithm, valid for all years >= 1).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: 31 for April, 61 for
    // May. The -3 works by unsigned wrap-around.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146,097 days. For 1970-01-01 the era is 4 and doe is 135,080, so 584,388 +
    // 135,080 - 719,468 = 0.
    return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras.
Civil CivilFromDays(std::int64_t z) {
    z += 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const auto doe = static_cast<unsigned>(z - era * 146'097);
    // Takes out the leap days before dividing by 365. The last day of an era, 146,096, becomes
    // 145,999 and gives year 399; without the final term it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Months 10 and 11 of the March-based year are January and February, which get back the year
    // taken from them.
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - kUnixEpochDays); }

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Normalise the month first so that month 13 is January of the next year.
    std::int64_t y = year + (month - 1) / 12;
    int m = (month - 1) % 12;
    // The remainder keeps its sign in C++: month 0 gives -1, which becomes 11, December of the
    // year before.
    if (m < 0) {
        m += 12;
        --y;
    }
    // Counting from the first of the month lets any day number carry over: 32 January is 1
    // February and day 0 is the last day of the previous month.
    const std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(m + 1), 1) + kUnixEpochDays + (day - 1);
    const std::int64_t seconds = days * 86'400 + hour * 3600LL + minute * 60LL + second;
    return DateTime(seconds * TicksPerSecond);
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).year); }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks_).month); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks_).day); }
int DateTime::Hour() const { return static_cast<int>((ticks_ % TicksPerDay) / (TicksPerSecond * 3600)); }
int DateTime::Minute() const { return static_cast<int>((ticks_ % (TicksPerSecond * 3600)) / (TicksPerSecond * 60)); }
int DateTime::Second() const { return static_cast<int>((ticks_ % (TicksPerSecond * 60)) / TicksPerSecond); }

int DateTime::DayOfYear() const {
    const std::int64_t jan1 = DaysFromCivil(CivilOf(ticks_).year, 1, 1) + kUnixEpochDays;
    return static_cast<int>(DaysSinceEpoch() - jan1) + 1;
}

// Day 0 gives 1, a Monday, and day 6 gives 0, a Sunday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((DaysSinceEpoch() + 1) % 7);
}

DateTime DateTime::At(int hour, int minute, int second) const {
    return DateTime(Date().ticks_ + ((hour * 60LL + minute) * 60LL + second) * TicksPerSecond);
}

DateTime DateTime::NextAt(int hour, int minute) const {
    const DateTime today = At(hour, minute);
    return *this < today ? today : today.AddDays(1);
}

std::int64_t DateTime::TicksFromSeconds(double seconds) {
    // About 3.2e11 seconds, or 3.2e18 ticks, which fits in 64 bits (about 9.2e18).
    constexpr double kLimit = 10'000.0 * 366 * 86'400;
    // clamp would let NaN through, and converting it to an integer is undefined.
    if (std::isnan(seconds)) return 0;
    return static_cast<std::int64_t>(std::clamp(seconds, -kLimit, kLimit) * static_cast<double>(TicksPerSecond));
}

DateTime DateTime::AddSeconds(double seconds) const { return DateTime(ticks_ + TicksFromSeconds(seconds)); }

std::string DateTime::ToString() const {
    const Civil c = CivilOf(ticks_);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02d:%02d:%02d", static_cast<long long>(c.year), c.month, c.day,
                  Hour(), Minute(), Second());
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Exactly "YYYY-MM-DD HH:MM:SS", digits where digits belong.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    // A character that is no digit gives -1, which falls below the lower bound of each field
    // checked afterwards.
    const auto digits = [&](std::size_t at, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = digits(11, 2), minute = digits(14, 2), second = digits(17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59) {
        return std::nullopt;
    }
    // FromParts carries a day that does not exist into a later month: 2026-02-30 becomes 2 March,
    // and 2 is not 30.
    const DateTime parsed = FromParts(year, month, day, hour, minute, second);
    if (parsed.Day() != day) return std::nullopt;  // the 31st of a shorter month
    return parsed;
}

}  // namespace engine
