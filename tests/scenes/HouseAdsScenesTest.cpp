/*
 * Spins the wheel for its prize, then watches or abandons the video that doubles it, and follows
 * the coins and the ad screen together. SetUp starts the game and looks up the inventory and the
 * overlay; Spin leaves the prize paid and the offer on screen. From there each test moves time to
 * one side of the video's end.
 */
#include <gtest/gtest.h>

#include "game/inventory/ORBPackageable.h"
#include "scenes/GameInventory.h"
#include "scenes/HouseAdsOverlay.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

/// The house ads as a player meets them, with the shipped defaults (0.8 s loads, 10 s videos).
class HouseAdsScenesTest : public GameSceneTest {
protected:
    void SetUp() override {
        // Written before StartGame so that the game finds it when it starts.
        World().Prefs().SetInt("dailyRewardOrRoulette", 2);
        StartGame("en");
        // Both pointers are borrowed from the loaded scenes and would dangle after a relaunch.
        inventory_ = World().Scenes().FindComponent<scenes::GameInventory>(true);
        overlay_ = World().Scenes().FindComponent<scenes::HouseAdsOverlay>(true);
        ASSERT_NE(inventory_, nullptr);
        ASSERT_NE(overlay_, nullptr);
    }
    /// Spins the wheel (a new player's first spin: 25 coins) and returns the popup.
    engine::SceneObject* Spin() {
        Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("RouletteEntry/Button"));
        engine::SceneObject* roulette = Screen(ObjectsNames::UI_Roulette);
        Tap(roulette->FindChild("Card/Spin"), 4.0);
        return roulette;
    }
    float Coins() const { return inventory_->Coins().GetQuantity(); }
    engine::SceneObject* AdScreen() const { return overlay_->Owner().FindChild("Screen"); }

    scenes::GameInventory* inventory_ = nullptr;
    scenes::HouseAdsOverlay* overlay_ = nullptr;
};

TEST_F(HouseAdsScenesTest, AVideoWatchedToItsEndDoublesTheWheelsPrizeOnce) {
    engine::SceneObject* roulette = Spin();
    // The 25 coins of the spin on top of the 150 a new player holds.
    ASSERT_EQ(Coins(), 175.0f);
    engine::SceneObject* offer = roulette->FindChild("Card/Double/ShowAd");
    ASSERT_TRUE(offer->ActiveInHierarchy());
    EXPECT_EQ(TextAt(roulette, "Card/Double/ShowAd/Label"), "Watch a video and get +50 🪙");

    Tap(offer, 1.0);
    ASSERT_TRUE(AdScreen()->ActiveSelf());
    EXPECT_EQ(TextAt(&overlay_->Owner(), "Screen/Close/Label"), "Close without reward");
    Runtime().AdvanceRealTime(9.5);
    // The +50 is the doubled total, not a second payment: 25 are already in, so 175 becomes 200.
    EXPECT_EQ(Coins(), 200.0f);
    EXPECT_EQ(TextAt(roulette, "Card/Prize"), "You won +50 🪙!");
    EXPECT_EQ(TextAt(&overlay_->Owner(), "Screen/Countdown"), "Reward earned!");
    Tap(AdScreen()->FindChild("Close"));
    EXPECT_FALSE(AdScreen()->ActiveSelf());
    EXPECT_FALSE(roulette->FindChild("Card/Double")->ActiveSelf());
    // Read again after closing, to see that the prize isn't paid twice.
    EXPECT_EQ(Coins(), 200.0f);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(HouseAdsScenesTest, AVideoClosedEarlyGivesNothing) {
    engine::SceneObject* roulette = Spin();
    Tap(roulette->FindChild("Card/Double/ShowAd"), 1.0);
    ASSERT_TRUE(AdScreen()->ActiveSelf());
    Runtime().AdvanceRealTime(2.0);
    Tap(AdScreen()->FindChild("Close"));
    EXPECT_FALSE(AdScreen()->ActiveSelf());
    // Goes past the full length of the video, so a reward that still came after the early close
    // would show.
    Runtime().AdvanceRealTime(10.0);
    EXPECT_EQ(Coins(), 175.0f);
    EXPECT_TRUE(roulette->FindChild("Card/Double/ShowAd")->ActiveInHierarchy());  // still on offer
}

}  // namespace
}  // namespace scenes_test
