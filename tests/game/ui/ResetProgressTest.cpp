/*
 * Plays one reset from start to finish: a game with progress, a changed coin count and stored
 * settings is reset, and then the store, the game mode and the counter label are checked. A second
 * reset on an empty store follows.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/VFTGameManager.h"
#include "game/inventory/OnPackageableChangeQuantity.h"
#include "game/localisation/LanguageChoice.h"
#include "game/ui/ResetProgress.h"
#include "game/ui/TextSizeChoice.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using ResetProgressTest = inventory_testing::InventoryTest;

TEST_F(ResetProgressTest, ProgressGoesSettingsStayAndCountersShowTheFreshGame) {
    auto& manager = AddManager();
    // The 10 is the quantity a fresh game starts with, and the label returns to it after the
    // reset.
    auto& coins = MakeItem<ORBCoin>(1, "Coins", 10.0f);
    coins.SetStoreManager(&manager);
    auto& label = AddComponent<engine::Text>("CoinsLabel");
    AddComponent<OnPackageableChangeQuantity>("Counter", [&](OnPackageableChangeQuantity& c) {
        c.storeManager = &manager;
        c.packageables.emplace_back(&coins);
        c.quantity = &label;
    });
    Step();
    coins.SetQuantity(250.0f);
    // Confirms that the counter follows the quantity before the reset, so the later 10 is a real
    // change.
    ASSERT_EQ(label.GetText(), "250");

    auto& prefs = World().Prefs();
    VFTGameManager::SetActualLevel(42);
    prefs.SetString(LanguageChoice::CHOSEN_LANGUAGE, "Es");
    prefs.SetInt(TextSizeChoice::LARGE_TEXT, 1);
    prefs.SetInt("SoundButtonONOFF", 0);
    // Set to something other than normal mode, so that the reset has a mode to change back.
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    auto& reset = AddComponent<ResetProgress>("Reset");
    int resets = 0;
    reset.onReset.Add([&] { ++resets; });

    reset.ResetPrefs();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
    EXPECT_FALSE(prefs.HasKey("AL"));
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 0);  // the next game starts at level 1
    // No frame is stepped after the reset, so the label has to be refreshed during the call.
    EXPECT_EQ(label.GetText(), "10");
    EXPECT_EQ(prefs.GetString(LanguageChoice::CHOSEN_LANGUAGE), "Es");
    EXPECT_EQ(prefs.GetInt(TextSizeChoice::LARGE_TEXT), 1);
    // The default of 1 differs from the stored 0, so a deleted key would read as 1 and fail.
    EXPECT_EQ(prefs.GetInt("SoundButtonONOFF", 1), 0);

    // Settings never set stay unset.
    prefs.DeleteAll();
    // A reset that wrote defaults back for the settings it keeps would leave keys behind, and the
    // size would not be 0.
    reset.ResetPrefs();
    EXPECT_EQ(prefs.Size(), 0u);
}

}  // namespace
