#pragma once

#include <cstdint>

#include "engine/time/DateTime.h"
#include "engine/time/Instant.h"

namespace engine {

/// How the device's local wall clock relates to universal time. A zone only has to say its offset
/// at an instant; turning wall-clock times into instants, with the gaps and repeats of summer
/// time, is done here once for every zone.
class TimeZone {
public:
    virtual ~TimeZone() = default;

    /// Seconds that local time is ahead of universal time at `when` (+3600 in central Europe in
    /// winter, +7200 in summer).
    virtual std::int64_t OffsetSecondsAt(Instant when) const = 0;

    /// The wall-clock reading at `when`.
    DateTime ToLocal(Instant when) const;
    /// The instant at which the wall clock reads `local`. A reading that happens twice (the hour
    /// repeated when summer time ends) gives the first; one that never happens (the hour skipped
    /// when it starts) gives the instant the same distance past the jump, so 02:30 on the night
    /// the clock goes from 02:00 to 03:00 is the instant the clock shows 03:30.
    Instant ToInstant(DateTime local) const;
    /// Real seconds that pass between two wall-clock readings: one hour less than the readings
    /// differ by across the night summer time starts, one hour more across the night it ends.
    double ElapsedSeconds(DateTime from, DateTime to) const;
};

}  // namespace engine
