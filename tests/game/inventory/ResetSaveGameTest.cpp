/*
 * Resets a saved game in two ways, a full wipe and one that carries chosen quantities across the
 * wipe, against a store that records each change set it is given. The fixture moves two items away
 * from their initial quantities, adds two unrelated preferences, steps a frame and then empties
 * the record. The tests reset and compare the live preferences with the item quantities; the
 * partial reset also steps once more and looks at what was committed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/inventory/ResetAllButPackageables.h"
#include "game/inventory/ResetSaveGamePrefs.h"
#include "tests/game/inventory/InventoryTest.h"
#include "tests/game/inventory/RecordingPreferenceStore.h"

namespace {

using inventory_testing::InventoryTest;
using inventory_testing::RecordingPreferenceStore;

class ResetSaveGameTest : public InventoryTest {
protected:
    // These options make the world build a recording store, which the cast in Store() depends on.
    ResetSaveGameTest() : InventoryTest(RecordingPreferenceStore::Options()) {
        coins_ = &MakeItem<ORBCoin>(1, "Coins", 10.0f);
        lives_ = &MakeItem(2, "Lives", 3.0f);
        coins_->SetQuantity(250.0f);
        lives_->SetQuantity(1.0f);
        Prefs().SetInt("AL", 40);
        Prefs().SetString("WNCID", "challenge7");
        Step();
        // The step above has committed the set-up; dropping it lets a later count of 1 mean the
        // reset's own save.
        Store().commits.clear();
    }

    engine::PreferenceStore& Prefs() { return World().Prefs(); }
    RecordingPreferenceStore& Store() { return dynamic_cast<RecordingPreferenceStore&>(Prefs()); }

    ORBCoin* coins_ = nullptr;
    ORBPackageable* lives_ = nullptr;
};

TEST_F(ResetSaveGameTest, FullResetErasesEveryPartOfTheSavedGame) {
    AddComponent<ResetSaveGamePrefs>("reset").ResetPrefs();
    EXPECT_EQ(Prefs().Size(), 0u);
    EXPECT_FLOAT_EQ(coins_->GetQuantity(), 10.0f);  // back to the initial quantities
    EXPECT_FLOAT_EQ(lives_->GetQuantity(), 3.0f);
}

TEST_F(ResetSaveGameTest, PartialResetKeepsOnlyThePreservedQuantitiesInOneSave) {
    auto& manager = AddManager();
    coins_->SetStoreManager(&manager);
    AddListener("coin counter", manager, {coins_});
    journal.clear();

    auto& reset = AddComponent<ResetAllButPackageables>(
        "reset", [&](ResetAllButPackageables& r) { r._packageablesToPreserve.emplace_back(coins_); });
    reset.ResetPrefs();

    // The surviving key belongs to the item with ID 1; the lives and the two plain preferences are
    // gone.
    EXPECT_EQ(Prefs().Size(), 1u);
    EXPECT_FLOAT_EQ(Prefs().GetFloat("Packageable 1"), 250.0f);
    EXPECT_FLOAT_EQ(lives_->GetQuantity(), 3.0f);
    EXPECT_EQ(reset.idsQuantitiesDictionary, (std::map<int, float>{{1, 250.0f}}));
    // One entry for the whole reset: the listener does not hear of an erase and a restore
    // separately.
    EXPECT_EQ(journal, std::vector<std::string>{"coin counter change Coins"});

    // The erase and the restore reach the disk together: a crash cannot lose the coins.
    Step();
    // ASSERT rather than EXPECT, because front() on an empty vector is undefined.
    ASSERT_EQ(Store().commits.size(), 1u);
    const auto& commit = Store().commits.front();
    EXPECT_TRUE(commit.deleteAll);
    ASSERT_TRUE(commit.changes.contains("Packageable 1"));
    EXPECT_EQ(commit.changes.at("Packageable 1"), engine::PreferenceStore::Value(250.0f));
}

TEST_F(ResetSaveGameTest, PreservedItemNeverStoredKeepsItsInitialQuantity) {
    // Made after the fixture and never given a quantity, so there is no stored value to carry
    // over.
    auto& stars = MakeItem(3, "Stars", 2.0f);
    auto& reset = AddComponent<ResetAllButPackageables>(
        "reset", [&](ResetAllButPackageables& r) { r._packageablesToPreserve.emplace_back(&stars); });
    reset.ResetPrefs();
    EXPECT_FLOAT_EQ(stars.GetQuantity(), 2.0f);
    EXPECT_FLOAT_EQ(coins_->GetQuantity(), 10.0f);
}

TEST_F(ResetSaveGameTest, TwoPreservedItemsWithOneIdStopBeforeErasingAnything) {
    // Shares ID 1 with coins_, and a dictionary keyed by ID can hold just one of the two.
    auto& otherCoins = MakeItem<ORBCoin>(1, "Gold");
    auto& reset = AddComponent<ResetAllButPackageables>("reset", [&](ResetAllButPackageables& r) {
        r._packageablesToPreserve.emplace_back(coins_);
        r._packageablesToPreserve.emplace_back(&otherCoins);
    });
    // Taken at run time so the test does not depend on how many keys the set-up stores.
    const auto sizeBefore = Prefs().Size();
    reset.ResetPrefs();
    EXPECT_EQ(Prefs().Size(), sizeBefore);
    EXPECT_EQ(Prefs().GetInt("AL"), 40);
    EXPECT_TRUE(Log().Contains("Two items to preserve have the same ID ==> 1"));
}

}  // namespace
