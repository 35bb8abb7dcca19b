#include "engine/time/TimeZone.h"

namespace engine {

namespace {

constexpr std::int64_t kTicksPerSecond = Instant::TicksPerSecond;
// No zone changes its offset twice within a day, so the offsets a day either side of a reading
// are the only candidates for it.
constexpr std::int64_t kSearchTicks = DateTime::TicksPerDay;

}  // namespace

DateTime TimeZone::ToLocal(Instant when) const {
    return DateTime(when.Ticks() + OffsetSecondsAt(when) * kTicksPerSecond);
}

Instant TimeZone::ToInstant(DateTime local) const {
    // Read the local ticks as if they were universal to look around the moment.
    const Instant asIfUniversal(local.Ticks());
    const std::int64_t before = OffsetSecondsAt(asIfUniversal.AddTicks(-kSearchTicks));
    const std::int64_t after = OffsetSecondsAt(asIfUniversal.AddTicks(kSearchTicks));
    const Instant withBefore(local.Ticks() - before * kTicksPerSecond);
    const Instant withAfter(local.Ticks() - after * kTicksPerSecond);
    const bool beforeFits = OffsetSecondsAt(withBefore) == before;
    const bool afterFits = OffsetSecondsAt(withAfter) == after;
    if (beforeFits && afterFits) return withBefore < withAfter ? withBefore : withAfter;
    if (afterFits) return withAfter;
    // Either the reading is only valid with the earlier offset, or it falls in a skipped hour:
    // the earlier offset then lands past the jump by the same distance.
    return withBefore;
}

double TimeZone::ElapsedSeconds(DateTime from, DateTime to) const {
    return ToInstant(from).SecondsUntil(ToInstant(to));
}

}  // namespace engine
