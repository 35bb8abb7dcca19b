#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/GoogleGamesLeaderBoardMinigameUI.h"
#include "game/services/games/VFQGoogleGameServices.h"
#include "scenes/GameInventory.h"
#include "scenes/PopupScenes.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;

class GamesServiceScreensTest : public GameSceneTest {
protected:
    GamesServiceScreensTest() { StartGame("en"); }

    engine::SceneObject* Menu() { return Screen(ObjectsNames::UI_MainMenu); }
    GoogleGameServicesManager& Manager() { return *GoogleGameServicesManager::Instance(); }

    /// The menu's sign-in button, then the service's question answered.
    void SignIn(bool accept) {
        Tap(Menu()->FindChild("SignInButton"));
        ASSERT_TRUE(Showing(ObjectsNames::UI_GamesSignIn));
        Tap(Screen(ObjectsNames::UI_GamesSignIn)->FindChild(accept ? "Card/Confirm" : "Card/Close"));
        EXPECT_FALSE(Showing(ObjectsNames::UI_GamesSignIn));
    }
};

TEST_F(GamesServiceScreensTest, ARefusedSignInChangesNothingAndTheGamePlaysOn) {
    SignIn(false);
    EXPECT_FALSE(Manager().IsAuthenticated());
    EXPECT_FALSE(Manager().WasAuthenticated());
    EXPECT_EQ(TextAt(Menu(), "SignInButton/Label"), "Sign in");
    Tap(Menu()->FindChild("AchievementsButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_GamesAchievements));
    EXPECT_TRUE(Screen(ObjectsNames::UI_GamesAchievements)->FindChild("Card/SignedOut")->ActiveSelf());
    Tap(Screen(ObjectsNames::UI_GamesAchievements)->FindChild(scenes::PopupScenes::CloseButtonPath));

    Tap(Menu()->FindChild("PlayButton"));
    Answer(true);
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GamesServiceScreensTest, SignedInAnAchievementEarnedInPlayShowsUnlockedOnItsScreen) {
    SignIn(true);
    ASSERT_TRUE(Manager().IsAuthenticated());
    EXPECT_EQ(TextAt(Menu(), "SignInButton/Label"), "Sign out");
    // Holding ten stars at once: the walk of fame.
    auto* inventory = World().Scenes().FindComponent<scenes::GameInventory>();
    inventory->Stars().SetQuantity(10.0f);
    Runtime().AdvanceRealTime(0.3);
    Tap(Menu()->FindChild("AchievementsButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_GamesAchievements));
    engine::SceneObject* screen = Screen(ObjectsNames::UI_GamesAchievements);
    EXPECT_EQ(TextAt(screen, "Card/List/Row7/Name"), "Walk of fame");
    EXPECT_EQ(TextAt(screen, "Card/List/Row7/Progress"), "Unlocked");
    EXPECT_EQ(TextAt(screen, "Card/List/Row1/Progress"), "0 / 30");
    // The menu's best player has arrived with their name.
    EXPECT_NE(TextAt(Menu(), "BestPlayer/Info/Name"), "");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GamesServiceScreensTest, SendingARatingReportsItsStarsAndEarnsTheHonestTruthLaterDoesNeither) {
    struct Case {
        int stars;  // 0: "Later" without choosing
        const char* progress;
    };
    SignIn(true);
    const auto ratingsSent = [&] {
        std::vector<std::string> lines;
        std::ifstream in(World().DataDir() / "analytics" / "design.jsonl");
        for (std::string line; std::getline(in, line);)
            if (line.find("RateNoMoreLives:RateStars") != std::string::npos) lines.push_back(line);
        return lines;
    };
    const auto honestTruth = [&] {
        Tap(Menu()->FindChild("AchievementsButton"));
        engine::SceneObject* screen = Screen(ObjectsNames::UI_GamesAchievements);
        std::string progress;
        for (int row = 1; screen && screen->FindChild("Card/List/Row" + std::to_string(row)); ++row) {
            const std::string at = "Card/List/Row" + std::to_string(row);
            if (TextAt(screen, at + "/Name") == "The honest truth") progress = TextAt(screen, at + "/Progress");
        }
        Tap(screen->FindChild(scenes::PopupScenes::CloseButtonPath));
        return progress;
    };
    const std::string locked = honestTruth();
    ASSERT_NE(locked, "");
    ASSERT_NE(locked, "Unlocked");
    for (const Case c : {Case{0, locked.c_str()}, Case{4, "Unlocked"}}) {
        SCOPED_TRACE(c.stars);
        OpenPopup(ObjectsNames::UI_PopUpRate, ScenesName::ScenePopUps);
        engine::SceneObject* popup = Screen(ObjectsNames::UI_PopUpRate);
        ASSERT_TRUE(Showing(ObjectsNames::UI_PopUpRate));
        EXPECT_EQ(TextAt(popup, "Card/Send/Label"), "Send");
        Tap(popup->FindChild("Card/Send"));
        EXPECT_TRUE(Showing(ObjectsNames::UI_PopUpRate)) << "nothing to send before a star is chosen";
        if (c.stars == 0) {
            Tap(popup->FindChild(scenes::PopupScenes::CloseButtonPath));
        } else {
            Tap(popup->FindChild("Card/Stars/Star" + std::to_string(c.stars)));
            Tap(popup->FindChild("Card/Send"), 2.0);  // the achievement follows after a moment
        }
        EXPECT_FALSE(Showing(ObjectsNames::UI_PopUpRate));
        const auto sent = ratingsSent();
        if (c.stars == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_FALSE(sent.empty());
            EXPECT_NE(sent.back().find(R"("value":4)"), std::string::npos) << sent.back();
            EXPECT_EQ(sent.size(), 1u) << "one rating, one design event";
        }
        EXPECT_EQ(honestTruth(), c.progress);
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(GamesServiceScreensTest, AnEndlessRunChasesOnePlayerAfterAnother) {
    SignIn(true);
    Tap(Menu()->FindChild("EndlessButton"));
    Runtime().AdvanceRealTime(0.5);
    engine::SceneObject* gamePlay = Screen(ObjectsNames::UI_GamePlay);
    auto* panel = gamePlay->FindChild("NextPlayer")->GetComponent<GoogleGamesLeaderBoardMinigameUI>();
    ASSERT_TRUE(panel->nextUser.has_value());
    const std::string first = panel->nextUser->id;
    const std::int64_t target = panel->actualNextScore;
    EXPECT_GT(target, 0);
    EXPECT_EQ(TextAt(gamePlay, "NextPlayer/Info/Target"), std::to_string(target));

    VFQGoogleGameServices::Instance()->onScorePosted.Invoke(target + 1, VFQGoogleGameServices::Instance()->LEADER_BOARD2_ID);
    EXPECT_TRUE(gamePlay->FindChild("NextPlayer/Defeated")->ActiveSelf());
    Runtime().AdvanceRealTime(2.0);
    EXPECT_FALSE(gamePlay->FindChild("NextPlayer/Defeated")->ActiveSelf());
    ASSERT_TRUE(panel->nextUser.has_value());
    EXPECT_NE(panel->nextUser->id, first);
    EXPECT_GT(panel->actualNextScore, target + 1);
    EXPECT_EQ(panel->scoreSlider->MinValue(), static_cast<float>(target + 1));
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
