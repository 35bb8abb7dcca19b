/*
 * Pins down when the deal counts as due, depending on level, stars, lives lost and game mode. The
 * fixture gives the component a star item, and one table-driven test writes the static game and
 * analytics state before each query. That state outlives a table row, so each row sets all of it
 * again.
 */
#include <gtest/gtest.h>

#include "game/core/VFTGameManager.h"
#include "game/services/analytics/VFTAnalytics.h"
#include "game/store/VantorDealsTutorials.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using inventory_testing::InventoryTest;

class VantorDealsTutorialsTest : public InventoryTest {
protected:
    VantorDealsTutorialsTest() {
        stars_ = &MakeItem(3, "Stars", 0.0f);
        deals_ = &AddComponent<VantorDealsTutorials>("Deals", [&](VantorDealsTutorials& d) { d.stars = stars_; });
    }
    ORBPackageable* stars_ = nullptr;
    VantorDealsTutorials* deals_ = nullptr;
};

TEST_F(VantorDealsTutorialsTest, TheDealShowsInEarlyLevelsToAPlayerWithStars) {
    struct Case {
        const char* what;
        int level;
        float stars;
        int livesLost;
        GameMode mode;
        bool due;
    };
    // Level 15 is due without a lost life, while level 20 needs two; level 30 still passes, and
    // level 31 fails even with five stars and three lives lost.
    const Case cases[] = {
        {"level 15 with a star", 15, 1, 0, GameMode::NormalMode, true},
        {"level 20, one life lost", 20, 1, 1, GameMode::NormalMode, false},
        {"level 20, two lives lost", 20, 1, 2, GameMode::NormalMode, true},
        {"level 30, two lives lost", 30, 1, 2, GameMode::NormalMode, true},
        {"level 31", 31, 5, 3, GameMode::NormalMode, false},
        {"no star", 5, 0, 2, GameMode::NormalMode, false},
        {"endless mode", 5, 1, 2, GameMode::InfiniteMode, false},
    };
    // This check has to come before the analytics component is added, while there is no instance
    // to ask.
    EXPECT_FALSE(deals_->DealDue()) << "never without the analytics";
    AddComponent<VFTAnalytics>("Analytics");
    ASSERT_NE(VFTAnalytics::Instance(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VFTGameManager::SetGameMode(GameMode::NormalMode);
        VFTGameManager::SetActualLevel(c.level);
        VFTGameManager::SetGameMode(c.mode);
        stars_->SetQuantity(c.stars);
        // Without this reset the lives would add up over the rows: the third would see 1 + 2 = 3
        // instead of 2.
        VFTAnalytics::ResetPUUsedInActualLevel();
        for (int i = 0; i < c.livesLost; ++i) VFTAnalytics::AddLivesUsedInActualLevel();
        EXPECT_EQ(deals_->DealDue(), c.due);
    }
}

}  // namespace
