/*
 * Follows one offer through the running game: hidden from a new player, shown in the menu with a
 * countdown after its wait, bought from its popup, and hidden again when its day is over. The
 * fixture starts the game and keeps the menu and the inventory, and the test moves the clock and
 * then reads screens, preferences and balances. The steps build on each other: the purchase and
 * the expiry both need the offer that the first clock move makes live.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/store/OneTimeOffer.h"
#include "scenes/GameInventory.h"
#include "scenes/PopupScenes.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;

/// The shipped offer table: "welcome" (5 lives, 3 stars, 3 hints, 3 glasses) waits an hour, is
/// live for a day and goes live once.
class OfferScreensTest : public GameSceneTest {
protected:
    OfferScreensTest() {
        StartGame("en");
        menu_ = Screen(ObjectsNames::UI_MainMenu);
        inventory_ = World().Scenes().FindComponent<scenes::GameInventory>(true);
    }
    void AdvanceClock(double seconds) {
        // The calendar jumps first and the game is stepped afterwards, so the checks read screens
        // that have seen the new time.
        Runtime().AdvanceClock(seconds);
        Step(2);
    }
    engine::SceneObject* Entry() { return menu_->FindChild("OfferEntry"); }

    engine::SceneObject* menu_ = nullptr;
    scenes::GameInventory* inventory_ = nullptr;
};

TEST_F(OfferScreensTest, TheOfferComesToTheMenuWithItsCountdownIsBoughtAndGoesAfterItsTime) {
    ASSERT_NE(Entry(), nullptr);
    EXPECT_FALSE(Entry()->ActiveSelf()) << "a new player waits for the first offer";
    AdvanceClock(3601);
    ASSERT_TRUE(Entry()->ActiveSelf());
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "welcome");
    EXPECT_EQ(World().Prefs().GetInt("welcomeSHOWT", 0), 1);
    EXPECT_EQ(TextAt(Entry(), "Countdown").substr(0, 3), "24:");

    Tap(Entry()->FindChild("Button"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_OneTimeOffer));
    engine::SceneObject* popup = Screen(ObjectsNames::UI_OneTimeOffer);
    EXPECT_EQ(TextAt(popup, "Card/Countdown").substr(0, 3), "24:");
    EXPECT_EQ(TextAt(popup, "Card/Pack/Pack20/Item0/Add"), "5");
    EXPECT_EQ(TextAt(popup, "Card/Pack/Pack20/Item3/Add"), "3");
    EXPECT_EQ(TextAt(popup, "Card/Pack/Pack20/Buy/Label"), "100");
    const float lives = inventory_->Lives().GetQuantity();
    Tap(popup->FindChild("Card/Pack/Pack20/Buy"));
    // The pack takes 100 of the 150 starting coins, and its 3 glasses join the 3 already held to
    // make 6.
    EXPECT_EQ(inventory_->Coins().GetQuantity(), 50.0f);
    EXPECT_EQ(inventory_->Lives().GetQuantity(), lives + 5.0f);
    EXPECT_EQ(inventory_->Glasses().GetQuantity(), 6.0f);
    EXPECT_EQ(TextAt(popup, "Card/Notice"), "Purchase done!");
    Tap(popup->FindChild(scenes::PopupScenes::CloseButtonPath));

    // A day later it has gone, and the next offer is waited for.
    AdvanceClock(24 * 3600 + 1);
    EXPECT_FALSE(Entry()->ActiveSelf());
    EXPECT_EQ(OneTimeOffer::ActualOfferID(), "weekend");
    EXPECT_EQ(World().Prefs().GetInt("WNOID", -1), 1);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
