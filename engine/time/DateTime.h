#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A local calendar date and time, in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic
/// Gregorian calendar), the representation that stored timers count in.
class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    /// Month 1..12, day 1..31; out-of-range parts are normalised (day 32 is the next month).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    std::int64_t Ticks() const { return ticks_; }
    /// Whole seconds since year 1.
    std::int64_t TotalSeconds() const { return ticks_ / TicksPerSecond; }
    std::int64_t DaysSinceEpoch() const { return ticks_ / TicksPerDay; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    /// 1 for the first of January.
    int DayOfYear() const;
    /// 0 = Sunday .. 6 = Saturday.
    int DayOfWeek() const;
    /// Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    /// "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;

    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
