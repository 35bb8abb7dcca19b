/*
 * Checks the conversion between wall-clock readings and instants, and the clocks built on it,
 * mostly around the 2026 summer time changes. A DateTime is a reading with no zone, an Instant is
 * a point in universal time, and a time zone maps one to the other. ManualClock moves by real
 * seconds and shows the result through its zone, while ShiftedClock wraps another clock and adds
 * an offset. Expected values are fixed, except for the system zone, which depends on the machine.
 */
#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "engine/time/ShiftedClock.h"
#include "engine/time/SystemTimeZone.h"
#include "engine/time/TransitionTimeZone.h"

namespace {

using engine::DateTime;
using engine::Instant;

// 2026: summer time starts on 29 March (01:00 UTC, 02:00 -> 03:00 local) and ends on 25 October
// (01:00 UTC, 03:00 -> 02:00 local).
const engine::TransitionTimeZone& Madrid() {
    // Built once, on first use, and shared by reference. The years 2025 to 2027 cover the dates
    // the tests convert with it.
    static const auto zone = engine::TransitionTimeZone::CentralEurope(2025, 2027);
    return zone;
}

// Takes the parts as universal time: the tick count passes straight into the Instant with no zone
// applied.
Instant Utc(int y, int mo, int d, int h, int mi = 0) { return Instant(DateTime::FromParts(y, mo, d, h, mi).Ticks()); }

TEST(TimeZoneTest, WallClockReadingsBecomeInstantsAcrossSummerTime) {
    struct Case {
        const char* what;
        DateTime local;
        Instant expected;
    };
    // Local time is one hour ahead of UTC in winter and two in summer, so noon becomes 11:00 or
    // 10:00. The first 02:30 on 25 October is still two ahead, hence 00:30.
    const Case cases[] = {
        {"winter", DateTime::FromParts(2026, 1, 15, 12), Utc(2026, 1, 15, 11)},
        {"summer", DateTime::FromParts(2026, 7, 15, 12), Utc(2026, 7, 15, 10)},
        {"just before the jump", DateTime::FromParts(2026, 3, 29, 1, 59), Utc(2026, 3, 29, 0, 59)},
        {"the first reading after the jump", DateTime::FromParts(2026, 3, 29, 3), Utc(2026, 3, 29, 1)},
        // 02:30 never shows; it is taken as half an hour past the jump (03:30 local).
        {"inside the skipped hour", DateTime::FromParts(2026, 3, 29, 2, 30), Utc(2026, 3, 29, 1, 30)},
        // 02:30 shows twice on the night summer time ends; the first is in summer time.
        {"the repeated hour", DateTime::FromParts(2026, 10, 25, 2, 30), Utc(2026, 10, 25, 0, 30)},
        {"after the repeated hour", DateTime::FromParts(2026, 10, 25, 3, 0), Utc(2026, 10, 25, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Madrid().ToInstant(c.local), c.expected);
    }
    EXPECT_EQ(Madrid().ToLocal(Utc(2026, 3, 29, 1, 30)).ToString(), "2026-03-29 03:30:00");
    // This is the second 02:30 of that night. ToInstant picks the first, so going to local time
    // and back does not return the same instant within the repeated hour.
    EXPECT_EQ(Madrid().ToLocal(Utc(2026, 10, 25, 1, 30)).ToString(), "2026-10-25 02:30:00");
}

TEST(TimeZoneTest, ElapsedTimeBetweenMidnightsFollowsTheNightsLength) {
    const DateTime march29 = DateTime::FromParts(2026, 3, 29);
    const DateTime october25 = DateTime::FromParts(2026, 10, 25);
    // Midnight on 29 March is 23:00 UTC the day before, and the next midnight is 22:00 UTC, 23
    // hours later.
    EXPECT_DOUBLE_EQ(Madrid().ElapsedSeconds(march29, march29.AddDays(1)), 23 * 3600.0);
    EXPECT_DOUBLE_EQ(Madrid().ElapsedSeconds(october25, october25.AddDays(1)), 25 * 3600.0);
    EXPECT_DOUBLE_EQ(Madrid().ElapsedSeconds(march29.AddDays(1), march29), -23 * 3600.0);
    // DateTime knows no zone, so its own difference is a plain 24 hours even across the change.
    EXPECT_DOUBLE_EQ(march29.SecondsUntil(march29.AddDays(1)), 24 * 3600.0);
}

TEST(TimeZoneTest, TheSystemZoneAgreesWithItselfBothWays) {
    const engine::SystemTimeZone zone;
    const Instant when = Instant::FromUnixSeconds(1'790'000'000);
    // The machine's zone can be anything, so only the round trip is checked, not a particular
    // local reading.
    EXPECT_EQ(zone.ToInstant(zone.ToLocal(when)), when);
    EXPECT_EQ(Instant::FromUnixSeconds(0).UnixSeconds(), 0);
    EXPECT_EQ(Instant(DateTime::FromParts(1970, 1, 1).Ticks()), Instant::FromUnixSeconds(0));
}

TEST(ManualClockTest, MovesInRealTimeSoTheWallClockJumpsWithSummerTime) {
    engine::ManualClock clock(DateTime::FromParts(2026, 3, 29, 1, 30),
                              std::make_unique<engine::TransitionTimeZone>(Madrid()));
    // 01:30 local is 00:30 UTC; an hour later it is 01:30 UTC, which already shows as 03:30.
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(clock.Now().ToString(), "2026-03-29 03:30:00");
    EXPECT_EQ(clock.NowInstant(), Utc(2026, 3, 29, 1, 30));
    clock.Set(DateTime::FromParts(2026, 10, 25, 2, 45));
    // Set takes the first 02:45, which is 00:45 UTC; half an hour on is 01:15 UTC, now only one
    // hour behind local time.
    clock.AdvanceSeconds(30 * 60);
    EXPECT_EQ(clock.Now().ToString(), "2026-10-25 02:15:00");  // the repeated hour, second time round
    // 365 days back is 01:15 UTC on 25 October 2025, when summer time still held, so the reading
    // is 03:15 rather than 02:15.
    clock.AdvanceSeconds(-86'400.0 * 365);
    EXPECT_EQ(clock.Now().ToString(), "2025-10-25 03:15:00");
}

TEST(ManualClockTest, WithoutAZoneItKeepsUniversalTime) {
    engine::ManualClock clock(DateTime::FromParts(2026, 3, 29, 1, 30));
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(clock.Now().ToString(), "2026-03-29 02:30:00");
    EXPECT_EQ(clock.NowInstant().Ticks(), clock.Now().Ticks());
}

TEST(DateTimeCalendarTest, ReadingsAtAnHourAndCalendarDays) {
    const DateTime evening = DateTime::FromParts(2026, 12, 31, 19, 59, 30);
    EXPECT_EQ(evening.At(8, 5).ToString(), "2026-12-31 08:05:00");
    EXPECT_EQ(evening.NextAt(20, 0).ToString(), "2026-12-31 20:00:00");
    EXPECT_DOUBLE_EQ(evening.SecondsUntil(evening.NextAt(20, 0)), 30.0);
    // From hh:mm itself on, the next one is tomorrow's, across the year's end.
    EXPECT_EQ(evening.At(20, 0).NextAt(20, 0).ToString(), "2027-01-01 20:00:00");
    // The inner NextAt gives 20:00 today and the outer one 20:00 tomorrow. Starting ten seconds
    // past 20:00 leaves 86,400 - 10.
    EXPECT_DOUBLE_EQ(evening.At(20, 0, 10).SecondsUntil(evening.NextAt(20, 0).NextAt(20, 0)), 86'390.0);

    struct Case {
        DateTime from, to;
        std::int64_t days;
    };
    // What counts is the change of date, not elapsed time: two minutes across midnight make 1,
    // almost a full day within one date makes 0, and going back is negative.
    const Case cases[] = {
        {DateTime::FromParts(2026, 1, 31, 23, 59), DateTime::FromParts(2026, 2, 1, 0, 1), 1},
        {DateTime::FromParts(2026, 2, 1, 0, 0), DateTime::FromParts(2026, 2, 1, 23, 59), 0},
        {DateTime::FromParts(2028, 2, 28, 12), DateTime::FromParts(2028, 3, 1, 1), 2},  // a leap year
        {DateTime::FromParts(2027, 1, 1), DateTime::FromParts(2026, 12, 31, 23), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        EXPECT_EQ(c.from.CalendarDaysUntil(c.to), c.days);
    }
}

TEST(DateTimeCalendarTest, WildSecondCountsAreHeldInsteadOfOverflowing) {
    // NaN becomes 0, and values too large for the tick count keep their sign instead of wrapping
    // round.
    EXPECT_EQ(DateTime::TicksFromSeconds(std::nan("")), 0);
    EXPECT_GT(DateTime::TicksFromSeconds(1e300), 0);
    EXPECT_LT(DateTime::TicksFromSeconds(-1e300), 0);
    EXPECT_EQ(DateTime::TicksFromSeconds(1.5), 15'000'000);
}

}  // namespace

namespace {

TEST(ShiftedClockTest, ReadsItsClockMovedByTheOffset) {
    auto base = std::make_unique<engine::ManualClock>(
        engine::DateTime::FromParts(2026, 3, 29, 1, 30),
        std::make_unique<engine::TransitionTimeZone>(engine::TransitionTimeZone::CentralEurope(2026, 2026)));
    // Taken before the move. The object itself stays where it is, now owned by the shifted clock,
    // so the reference holds as long as that clock lives.
    engine::ManualClock& manual = *base;
    engine::ShiftedClock clock(std::move(base), 3600);
    EXPECT_EQ(clock.Now().ToString(), "2026-03-29 03:30:00") << "an hour of real time across the jump";
    // Shifts add up: 3600 - 7200 = -3600. An hour before 00:30 UTC is 23:30 UTC, which reads 00:30
    // in winter time.
    clock.Shift(-7200);
    EXPECT_EQ(clock.Now().ToString(), "2026-03-29 00:30:00");
    EXPECT_DOUBLE_EQ(clock.OffsetSeconds(), -3600);
    manual.AdvanceSeconds(60);
    EXPECT_EQ(clock.Now().ToString(), "2026-03-29 00:31:00") << "the wrapped clock still runs";
}

}  // namespace
