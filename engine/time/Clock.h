#pragma once

#include <memory>

#include "engine/time/DateTime.h"
#include "engine/time/Instant.h"
#include "engine/time/TimeZone.h"

namespace engine {

/// The local wall clock. Game code reads it through the world so tests can move the calendar.
/// Now() is what the device's clock shows (day boundaries, "at 20:00"); NowInstant() is the same
/// moment in universal time, for measuring how long something lasted across summer-time changes.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    virtual Instant NowInstant() const = 0;
    /// The zone that turns one into the other.
    virtual const TimeZone& Zone() const = 0;
};

/// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    Instant NowInstant() const override;
    const TimeZone& Zone() const override;
};

/// A clock that only moves when told to. It keeps universal time, so moving it by an hour across
/// the night summer time starts moves the wall clock by two. Its zone is universal time unless
/// one is given.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::FromParts(2026, 1, 1, 12), std::unique_ptr<TimeZone> zone = {});
    DateTime Now() const override { return zone_->ToLocal(now_); }
    Instant NowInstant() const override { return now_; }
    const TimeZone& Zone() const override { return *zone_; }

    /// Sets the wall clock to read `now` (the first such moment when the reading repeats).
    void Set(DateTime now) { now_ = zone_->ToInstant(now); }
    void SetInstant(Instant now) { now_ = now; }
    /// Real seconds; backwards when negative, as when the player sets the device clock back.
    void AdvanceSeconds(double seconds);

private:
    std::unique_ptr<TimeZone> zone_;
    Instant now_;
};

}  // namespace engine
