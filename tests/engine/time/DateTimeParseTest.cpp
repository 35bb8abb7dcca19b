/*
 * Checks that Parse inverts ToString and gives no value for near misses such as 29 February in a
 * common year, month 13, hour 24 or a T separator.
 */
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"

namespace {

using engine::DateTime;

TEST(DateTimeParse, ReadsWhatToStringWritesAndNothingElse) {
    const DateTime when = DateTime::FromParts(2027, 1, 1, 8, 5, 9);
    EXPECT_EQ(DateTime::Parse(when.ToString()), when);
    for (const char* bad : {"", "2027-01-01", "2027-02-29 10:00:00", "2027-13-01 10:00:00", "2027-01-01T10:00:00",
                            "2027-01-01 24:00:00", "20a7-01-01 10:00:00"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
