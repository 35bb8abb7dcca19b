/*
 * Checks that a quantity is sorted into exactly one of three events around an inclusive band from
 * 1 to 3, and that the check does nothing while the current game mode is one of its disabled
 * modes. Each event writes its own words into the shared journal, so comparing the whole journal
 * also proves that no second event fired.
 */
#include <gtest/gtest.h>

#include "game/core/VFTGameManager.h"
#include "game/inventory/ActionIfThereIsPackageable.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using inventory_testing::InventoryTest;
using Journal = std::vector<std::string>;

class ActionIfThereIsPackageableTest : public InventoryTest {
protected:
    ActionIfThereIsPackageable& MakeCheck(ORBPackageable& item) {
        return AddComponent<ActionIfThereIsPackageable>("check", [&](ActionIfThereIsPackageable& a) {
            a.packageable = &item;
            a.minQuantity = 1.0f;
            a.maxQuantity = 3.0f;
            a.onQuatityOk.Add(Note("ok"));
            a.onNotHaveEnoughtQuatity.Add(Note("too few"));
            a.onHaveTooMuchQuantity.Add(Note("too many"));
        });
    }
};

TEST_F(ActionIfThereIsPackageableTest, SortsTheQuantityIntoOneBandBothLimitsIncluded) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "too few"}, {0.5f, "too few"}, {1.0f, "ok"}, {3.0f, "ok"}, {3.5f, "too many"},
    };
    auto& lives = MakeItem(1, "Lives");
    auto& check = MakeCheck(lives);
    for (const auto& [quantity, expected] : cases) {
        SCOPED_TRACE(quantity);
        lives.SetQuantity(quantity);
        // One component serves all five rounds, so the journal is emptied to compare this round's
        // event alone.
        journal.clear();
        check.CheckPackageable();
        EXPECT_EQ(journal, Journal{expected});
    }
}

TEST_F(ActionIfThereIsPackageableTest, StaysSilentInTheDisabledModesOnly) {
    auto& lives = MakeItem(1, "Lives", 2.0f);
    auto& check = MakeCheck(lives);
    // ChildMode is listed and adds nothing below; ChallengeMode is not, so the check fires again
    // there.
    check.disableBehaviourModes = {GameMode::InfiniteMode, GameMode::ChildMode};

    check.CheckPackageable();
    EXPECT_EQ(journal, Journal{"ok"});
    VFTGameManager::SetGameMode(GameMode::ChildMode);
    check.CheckPackageable();
    EXPECT_EQ(journal, Journal{"ok"});
    VFTGameManager::SetGameMode(GameMode::ChallengeMode);
    check.CheckPackageable();
    EXPECT_EQ(journal, (Journal{"ok", "ok"}));
}

}  // namespace
