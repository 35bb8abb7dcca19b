#include <gtest/gtest.h>

#include <string>

#include "app/DrawCache.h"

namespace {

/// Past its budget the cache lets go of what was used longest ago, never what the frame being
/// drawn has used (its pointers stay good until the frame ends), and what no frame has used for a
/// while goes whatever the budget.
TEST(DrawCacheTest, KeepsWithinItsBudgetTheLatestUsedAndNeverTheFramesOwn) {
    app::DrawCache<int, std::string> cache(100, 3);
    cache.Add(1, "one", 40);
    cache.EndFrame();
    cache.Add(2, "two", 40);
    cache.EndFrame();
    ASSERT_NE(cache.Find(1), nullptr);  // 1 is now newer than 2
    cache.Add(3, "three", 40);
    EXPECT_EQ(cache.Find(2), nullptr) << "the one used longest ago goes";
    EXPECT_NE(cache.Find(1), nullptr);
    EXPECT_EQ(cache.Used(), 80u);

    // Everything this frame uses stays, over the budget if need be.
    const std::string* three = cache.Find(3);
    cache.Add(4, "four", 90);
    EXPECT_EQ(cache.Used(), 170u);
    EXPECT_EQ(*three, "three");
    cache.EndFrame();
    cache.Add(5, "five", 10);
    EXPECT_LE(cache.Used(), 100u);
    EXPECT_NE(cache.Find(5), nullptr);

    // Adding a key again replaces its entry and its cost.
    cache.Add(5, "FIVE", 20);
    EXPECT_EQ(*cache.Find(5), "FIVE");
    const std::size_t used = cache.Used();
    for (int frame = 0; frame < 4; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.Size(), 0u) << "unused for more than three frames";
    EXPECT_EQ(cache.Used(), 0u);
    EXPECT_GE(used, 20u);
}

}  // namespace
