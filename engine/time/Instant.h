#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// A moment in universal time, in ticks of 100 ns since 0001-01-01 00:00:00 UTC: the same scale
/// as DateTime, so that a zone's offset is all that lies between the two. Elapsed time (how long
/// the game was closed, when a reminder is due) is measured between instants, never between wall
/// clock readings, which jump when summer time starts or ends.
class Instant {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    /// Seconds between 0001-01-01 and 1970-01-01.
    static constexpr std::int64_t UnixEpochSeconds = 62'135'596'800;

    constexpr Instant() = default;
    constexpr explicit Instant(std::int64_t ticks) : ticks_(ticks) {}
    static constexpr Instant FromUnixSeconds(std::int64_t seconds) {
        return Instant((seconds + UnixEpochSeconds) * TicksPerSecond);
    }

    constexpr std::int64_t Ticks() const { return ticks_; }
    /// Whole seconds since 1970-01-01 00:00:00 UTC (rounded down).
    constexpr std::int64_t UnixSeconds() const { return FloorDiv(ticks_, TicksPerSecond) - UnixEpochSeconds; }
    constexpr Instant AddTicks(std::int64_t ticks) const { return Instant(ticks_ + ticks); }
    /// Whole seconds; fractions and out-of-range amounts are the caller's business.
    constexpr Instant AddSeconds(std::int64_t seconds) const { return Instant(ticks_ + seconds * TicksPerSecond); }
    /// Seconds from this instant to `later` (negative when `later` is earlier).
    constexpr double SecondsUntil(Instant later) const {
        return static_cast<double>(later.ticks_ - ticks_) / static_cast<double>(TicksPerSecond);
    }

    friend constexpr auto operator<=>(Instant a, Instant b) = default;

private:
    static constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
        return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
    }
    std::int64_t ticks_ = 0;
};

}  // namespace engine
