#pragma once

#include "engine/time/DateTime.h"

namespace engine {

/// The local wall clock. Game code reads it through the world so tests can move the calendar.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

/// The machine's local time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

/// A clock that only moves when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::FromParts(2026, 1, 1, 12)) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void AdvanceSeconds(double seconds) { now_ = now_.AddSeconds(seconds); }

private:
    DateTime now_;
};

}  // namespace engine
