/*
 * Checks the seeded generator: integer ranges leave out the maximum, float ranges stay within both
 * ends, and equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/util/Random.h"

namespace {

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndReachTheMinimum) {
    engine::Random random(7);
    std::set<int> seen;
    // With five possible values, 2000 draws make a missing one practically impossible.
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, FloatRangesStayInsideBothEnds) {
    engine::Random random(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = random.Range(0.25f, 0.75f);
        ASSERT_GE(v, 0.25f);
        ASSERT_LE(v, 0.75f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    engine::Random a(42);
    engine::Random b(42);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
