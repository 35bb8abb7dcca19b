/*
 * Plays the daily rewards and the refill of lives against a clock the tests move themselves.
 * StartWith picks which of the two reward entries the menu offers and has to run first, since it
 * starts the game and fills the pointers that the rest uses. Each test then claims or waits, and
 * compares the coins, the popup and the menu, which must agree on the same countdown. Expected
 * times include the few seconds that taps take.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/inventory/ORBPackageable.h"
#include "game/rewards/RouletteWheel.h"
#include "scenes/GameInventory.h"
#include "scenes/RewardScreens.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;

class RewardScreensTest : public GameSceneTest {
protected:
    /// Starts the game with the menu offering the present (1) or the wheel (2).
    void StartWith(int dailyRewardOrRoulette) {
        // Stored before the game starts, so that the menu finds the choice when it comes up.
        World().Prefs().SetInt("dailyRewardOrRoulette", dailyRewardOrRoulette);
        StartGame("en");
        menu_ = Screen(ObjectsNames::UI_MainMenu);
        inventory_ = World().Scenes().FindComponent<scenes::GameInventory>(true);
        // ASSERT_NE returns from the function it stands in, so it needs a void method and could
        // not be used in a constructor.
        ASSERT_NE(inventory_, nullptr);
    }
    float Coins() const { return inventory_->Coins().GetQuantity(); }
    /// Moves the calendar and lets a frame see it.
    void AdvanceClock(double seconds) {
        // Moving the clock alone changes no label; the steps after it let the menu and popups work
        // out their countdowns again.
        Runtime().AdvanceClock(seconds);
        Step(2);
    }

    engine::SceneObject* menu_ = nullptr;
    scenes::GameInventory* inventory_ = nullptr;
};

TEST_F(RewardScreensTest, TheWheelLandsOnItsPrizeAndThenMakesThePlayerWait) {
    StartWith(2);
    EXPECT_FALSE(menu_->FindChild("DailyRewardEntry")->ActiveSelf());
    EXPECT_EQ(TextAt(menu_, "RouletteEntry/Label"), "Spin!");
    Tap(menu_->FindChild("RouletteEntry/Button"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_Roulette));
    engine::SceneObject* roulette = Screen(ObjectsNames::UI_Roulette);
    EXPECT_EQ(TextAt(roulette, "Card/Coins/Count"), "150");

    // The tap runs the game for 4 seconds, long enough for the wheel to stop and the prize to be
    // paid.
    Tap(roulette->FindChild("Card/Spin"), 4.0);
    // A new player's first spin is the 25 coins of slice 2, under the pointer.
    EXPECT_EQ(Coins(), 175.0f);
    EXPECT_EQ(TextAt(roulette, "Card/Coins/Count"), "175");
    EXPECT_EQ(TextAt(roulette, "Card/Prize"), "You won +25 🪙!");
    // The first spin ever counts a day toward the days-in-a-row achievement.
    EXPECT_EQ(World().Prefs().GetInt("achievement_spin_that_wheel"), 1);
    EXPECT_FALSE(World().Prefs().GetString("LTSACHI").empty());
    const float rotation = roulette->FindChild("Card/Wheel")->GetComponent<engine::RectTransform>()->LocalRotation();
    // A slice is 45 degrees wide, so this turns the wheel's angle into a slice number: 270 degrees
    // gives (360 - 270) / 45 = 2. An angle of 0 would come out as 8 and is therefore mapped to 0.
    // The bounds below let the wheel rest up to about 5 degrees past the exact position (0.11 * 45
    // = 4.95).
    const float position = rotation == 0 ? 0 : (360.0f - rotation) / 45.0f;
    EXPECT_GE(position, 2.0f);
    EXPECT_LE(position, 2.11f);
    EXPECT_FALSE(roulette->FindChild("Card/Spin")->ActiveSelf());
    EXPECT_TRUE(roulette->FindChild("Card/Waiting")->ActiveSelf());
    // The half hour counts from the start of the spin, so the 4 seconds of the tap are already
    // gone: 30:00 - 0:04 = 29:56.
    EXPECT_EQ(TextAt(roulette, "Card/Waiting/Countdown"), "29:56");

    Tap(roulette->FindChild("Card/Close"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_Roulette));
    EXPECT_EQ(TextAt(menu_, "RouletteEntry/Label"), "29:55");
    // While the wait lasts, the same menu button leads to the waiting popup and not to the wheel.
    Tap(menu_->FindChild("RouletteEntry/Button"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_WaitUntilRouleteCounterEnds));
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_WaitUntilRouleteCounterEnds), "Card/Countdown"), "29:55");

    // Half an hour is more than the 29:55 still left, so the wait is over; the real time after it
    // lets the popups change places.
    AdvanceClock(30 * 60);
    Runtime().AdvanceRealTime(0.5);
    EXPECT_FALSE(Showing(ObjectsNames::UI_WaitUntilRouleteCounterEnds)) << "the wait is over";
    ASSERT_TRUE(Showing(ObjectsNames::UI_Roulette));
    EXPECT_TRUE(roulette->FindChild("Card/Spin")->ActiveSelf());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RewardScreensTest, ThePresentIsClaimedOnceADayAndTheStreakGrows) {
    StartWith(1);
    EXPECT_FALSE(menu_->FindChild("RouletteEntry")->ActiveSelf());
    EXPECT_EQ(TextAt(menu_, "DailyRewardEntry/Label"), "Day 1");
    Tap(menu_->FindChild("DailyRewardEntry/Button"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_DailyReward));
    engine::SceneObject* present = Screen(ObjectsNames::UI_DailyReward);
    EXPECT_EQ(TextAt(present, "Card/DayNumber"), "1");
    EXPECT_EQ(TextAt(present, "Card/Days/Day1/Amount"), "+20");

    Tap(present->FindChild("Card/Claim"));
    // The 150 starting coins and the 20 of day 1.
    EXPECT_EQ(Coins(), 170.0f);
    EXPECT_EQ(TextAt(present, "Card/Prize"), "+20 🪙");
    EXPECT_FALSE(present->FindChild("Card/Claim")->ActiveSelf());
    EXPECT_TRUE(present->FindChild("Card/Waiting")->ActiveSelf());
    EXPECT_EQ(TextAt(present, "Card/Days/Day1/Amount"), "✅");
    Tap(present->FindChild("Card/Close"));
    // The game's day starts at 12:00: the next present comes at midnight.
    EXPECT_EQ(TextAt(menu_, "DailyRewardEntry/Label"), "11:59:58");

    // With 11:59:58 left, twelve hours end two seconds after midnight: the very next day, so the
    // streak goes on to day 2.
    AdvanceClock(12 * 3600);
    EXPECT_EQ(TextAt(menu_, "DailyRewardEntry/Label"), "Day 2");
    Tap(menu_->FindChild("DailyRewardEntry/Button"));
    EXPECT_EQ(TextAt(present, "Card/DayNumber"), "2");
    Tap(present->FindChild("Card/Claim"));
    // Day 2 pays 30 coins, more than day 1: 170 + 30 = 200.
    EXPECT_EQ(Coins(), 200.0f);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(RewardScreensTest, OutOfLivesThePopupCountsDownToTheNextLife) {
    StartWith(2);
    inventory_->Lives().SetQuantity(0);
    Step();
    EXPECT_EQ(TextAt(menu_, "NextLife"), "⏳ 20:00");
    Tap(menu_->FindChild("PlayButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_NoMoreLives));
    engine::SceneObject* popup = Screen(ObjectsNames::UI_NoMoreLives);
    EXPECT_EQ(TextAt(popup, "Card/NextLife"), "Next life in 20:00");
    // Exactly one refill period of 20 minutes, which brings back one life and no more.
    AdvanceClock(20 * 60);
    EXPECT_EQ(inventory_->Lives().GetQuantity(), 1.0f);
    EXPECT_EQ(TextAt(menu_, "Lives/Count"), "1");
    // The popup is closed by hand before play is tapped again; the regained life then opens the
    // level.
    Tap(popup->FindChild("Card/Close"));
    Tap(menu_->FindChild("PlayButton"));
    EXPECT_TRUE(Showing(ObjectsNames::UI_GamePlay)) << "a life came back: the game goes on";
}

}  // namespace
}  // namespace scenes_test
