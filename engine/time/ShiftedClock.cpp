/*
 * Keeps the shift in ticks, which are added to the wrapped clock's instant before it is turned
 * into local time.
 */
#include "engine/time/ShiftedClock.h"

#include <cassert>

namespace engine {

ShiftedClock::ShiftedClock(std::unique_ptr<Clock> base, double offsetSeconds) : base_(std::move(base)) {
    assert(base_ && "a shifted clock wraps a clock");
    Shift(offsetSeconds);
}

// Adds to earlier shifts instead of replacing them.
void ShiftedClock::Shift(double seconds) { offsetTicks_ += DateTime::TicksFromSeconds(seconds); }

double ShiftedClock::OffsetSeconds() const {
    return static_cast<double>(offsetTicks_) / static_cast<double>(DateTime::TicksPerSecond);
}

}  // namespace engine
