#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
    /// The same day at hh:mm:ss (parts out of range carry over into the next or previous days).
    DateTime At(int hour, int minute, int second = 0) const;
    /// The first moment after this one at which the clock reads hh:mm:00: today's when it still
    /// lies ahead, tomorrow's from hh:mm on.
    DateTime NextAt(int hour, int minute) const;
    /// Calendar days from this reading's date to `later`'s (1 from 23:59 to 00:01 the next day,
    /// 0 within one day, negative when `later` is on an earlier date).
    std::int64_t CalendarDaysUntil(DateTime later) const { return later.DaysSinceEpoch() - DaysSinceEpoch(); }
    /// Wall-clock seconds from this reading to `later`; real time differs across a summer-time
    /// change (TimeZone::ElapsedSeconds).
    double SecondsUntil(DateTime later) const {
        return static_cast<double>(later.ticks_ - ticks_) / static_cast<double>(TicksPerSecond);
    }

    /// Seconds as ticks, rounded toward zero; NaN is 0 and amounts beyond ±10,000 years are held
    /// there, so a wild wait can never overflow.
    static std::int64_t TicksFromSeconds(double seconds);
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    /// "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;
    /// A reading written by ToString, read without the locale; none for anything else or for a date
    /// that does not exist.
    static std::optional<DateTime> Parse(std::string_view text);

    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace engine
