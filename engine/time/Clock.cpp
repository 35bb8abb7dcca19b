/*
 * Supplies the time of the machine and of a hand-moved clock, both kept as an Instant that a zone
 * turns into a local reading.
 */
#include "engine/time/Clock.h"

#include <chrono>

#include "engine/time/SystemTimeZone.h"
#include "engine/time/TransitionTimeZone.h"

namespace engine {

DateTime SystemClock::Now() const { return Zone().ToLocal(NowInstant()); }

Instant SystemClock::NowInstant() const {
    const auto sinceUnix =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // A microsecond is 10 ticks: 1.5 s gives 1,500,000 and then 15,000,000 ticks.
    return Instant::FromUnixSeconds(0).AddTicks(sinceUnix * 10);
}

const TimeZone& SystemClock::Zone() const {
    static const SystemTimeZone zone;
    return zone;
}

// zone_ is declared before now_, so it is ready when `start` is converted.
ManualClock::ManualClock(DateTime start, std::unique_ptr<TimeZone> zone)
    : zone_(zone ? std::move(zone) : std::make_unique<TransitionTimeZone>(0)), now_(zone_->ToInstant(start)) {}

void ManualClock::AdvanceSeconds(double seconds) { now_ = now_.AddTicks(DateTime::TicksFromSeconds(seconds)); }

}  // namespace engine
