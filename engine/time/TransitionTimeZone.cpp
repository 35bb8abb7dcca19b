/*
 * Finds the offset at an instant by binary search, which relies on the constructor having sorted
 * the changes.
 */
#include "engine/time/TransitionTimeZone.h"

#include <algorithm>

namespace engine {

namespace {

// The last Sunday of a month at 01:00 UTC.
Instant LastSundayAtOneUniversal(int year, int month) {
    // Day 0 of the next month is this month's last day. For October 2025 that is Friday the 31st,
    // and going back 5 days gives Sunday the 26th.
    const DateTime last = DateTime::FromParts(year, month + 1, 0, 1);
    return Instant(last.AddDays(-last.DayOfWeek()).Ticks());
}

}  // namespace

TransitionTimeZone::TransitionTimeZone(std::int64_t offsetSeconds, std::vector<Transition> transitions)
    : offsetSeconds_(offsetSeconds), transitions_(std::move(transitions)) {
    std::ranges::sort(transitions_, {}, &Transition::at);
}

TransitionTimeZone TransitionTimeZone::CentralEurope(int fromYear, int toYear) {
    std::vector<Transition> transitions;
    for (int year = fromYear; year <= toYear; ++year) {
        transitions.push_back({LastSundayAtOneUniversal(year, 3), 7200});
        transitions.push_back({LastSundayAtOneUniversal(year, 10), 3600});
    }
    return TransitionTimeZone(3600, std::move(transitions));
}

std::int64_t TransitionTimeZone::OffsetSecondsAt(Instant when) const {
    // Finds the first change after `when`, so the one before it applies, from its very instant on.
    const auto next = std::ranges::upper_bound(transitions_, when, {}, &Transition::at);
    return next == transitions_.begin() ? offsetSeconds_ : std::prev(next)->offsetSeconds;
}

}  // namespace engine
