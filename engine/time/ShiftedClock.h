#pragma once

#include <memory>

#include "engine/time/Clock.h"

namespace engine {

/// Another clock moved by a whole number of seconds that can change while the game runs: a test
/// clock for trying out what happens after a wait (a life coming back, the next day's present)
/// without waiting. Offset 0 reads exactly as the clock it wraps.
class ShiftedClock final : public Clock {
public:
    explicit ShiftedClock(std::unique_ptr<Clock> base, double offsetSeconds = 0);

    DateTime Now() const override { return base_->Zone().ToLocal(NowInstant()); }
    Instant NowInstant() const override { return base_->NowInstant().AddTicks(offsetTicks_); }
    const TimeZone& Zone() const override { return base_->Zone(); }

    /// Moves the clock by `seconds` more (backwards when negative).
    void Shift(double seconds);
    double OffsetSeconds() const;
    Clock& Base() { return *base_; }

private:
    std::unique_ptr<Clock> base_;
    std::int64_t offsetTicks_ = 0;
};

}  // namespace engine
