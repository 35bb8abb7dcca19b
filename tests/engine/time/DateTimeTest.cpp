/*
 * Checks the calendar arithmetic of DateTime and the frame bookkeeping of Time against fixed
 * values. DateTime counts ticks from the start of year 1, and Time moves on through BeginFrame and
 * EndFrame.
 */
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "engine/time/Time.h"

namespace {

TEST(DateTimeTest, CalendarPartsRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s, dayOfYear, dayOfWeek;
    };
    // Days of the year count from 1: 29 February 2000 is 31 + 29 = 60, and 1 March 1900 is 31 + 28
    // + 1, also 60.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1},                                         // the epoch, a Monday
        {2000, 2, 29, 23, 59, 59, 60, 2},                                 // a leap day
        {2026, 12, 22, 12, 30, 5, 356, 2},                                // a Tuesday
        {2024, 12, 31, 0, 0, 0, 366, 2},   {1900, 3, 1, 6, 0, 0, 60, 4},  // 1900 was no leap year
    };
    for (const Case& c : cases) {
        const auto t = engine::DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.ToString());
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTimeTest, TicksAreHundredNanosecondsSinceYearOne) {
    // One day is 86,400 seconds of 10,000,000 ticks each.
    EXPECT_EQ(engine::DateTime::FromParts(1, 1, 2).Ticks(), 864'000'000'000LL);
    // 1970-01-01 is 62135596800 s after 0001-01-01.
    EXPECT_EQ(engine::DateTime::FromParts(1970, 1, 1).TotalSeconds(), 62'135'596'800LL);
}

TEST(DateTimeTest, AddingCrossesMonthsAndYearsAndNormalisesParts) {
    const auto newYear = engine::DateTime::FromParts(2026, 12, 31, 23, 59, 30).AddSeconds(45);
    EXPECT_EQ(newYear.ToString(), "2027-01-01 00:00:15");
    // Parts beyond their range carry over instead of failing: month 13 becomes January of the next
    // year.
    EXPECT_EQ(engine::DateTime::FromParts(2026, 13, 1).ToString(), "2027-01-01 00:00:00");
    EXPECT_EQ(engine::DateTime::FromParts(2026, 2, 29).ToString(), "2026-03-01 00:00:00");
    EXPECT_EQ(engine::DateTime::FromParts(2026, 3, 1, 5).Date().ToString(), "2026-03-01 00:00:00");
    EXPECT_EQ(engine::DateTime::FromParts(2026, 3, 1).AddDays(-1).Day(), 28);
}

TEST(TimeTest, ScaleAffectsGameTimeOnlyAndFramesCount) {
    engine::Time time;
    time.BeginFrame(0.5);
    time.EndFrame();
    time.SetTimeScale(2);
    time.BeginFrame(0.5);
    // Half a second at scale 1 plus half a second at scale 2 gives 0.5 + 1.0; DeltaTime is the
    // scaled length of the second frame.
    EXPECT_DOUBLE_EQ(time.GameTime(), 1.5);
    EXPECT_DOUBLE_EQ(time.RealTime(), 1.0);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 1.0);
    EXPECT_EQ(time.FrameCount(), 1);
    // A negative scale is held at 0, so game time can stop but not run backwards.
    time.SetTimeScale(-3);
    EXPECT_EQ(time.TimeScale(), 0);
}

}  // namespace
