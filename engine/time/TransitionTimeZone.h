#pragma once

#include <cstdint>
#include <vector>

#include "engine/time/TimeZone.h"

namespace engine {

/// A zone given by its offset changes: a fixed zone when there are none, and the zones tests and
/// headless runs use so that summer time behaves the same on every machine.
class TransitionTimeZone final : public TimeZone {
public:
    struct Transition {
        Instant at;                  ///< from this instant on...
        std::int64_t offsetSeconds;  ///< ...local time is this far ahead of universal time
    };

    /// `transitions` in any order.
    explicit TransitionTimeZone(std::int64_t offsetSeconds, std::vector<Transition> transitions = {});
    /// Central European time (+1 h, +2 h in summer) with its rule: summer time from the last
    /// Sunday of March to the last Sunday of October, changing at 01:00 UTC, for these years.
    static TransitionTimeZone CentralEurope(int fromYear, int toYear);

    std::int64_t OffsetSecondsAt(Instant when) const override;

private:
    std::int64_t offsetSeconds_;
    std::vector<Transition> transitions_;
};

}  // namespace engine
