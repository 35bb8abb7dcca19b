/*
 * Taps through the sign-in question, the achievements list, the rating popup and the strip that
 * shows the next player to beat. One fixture starts the game in English and signs in through a
 * helper that can also refuse; the other runs the strip's layout test in two languages and two
 * text sizes. Results are read from labels and active objects, as a player would see them, and
 * ratings also from the analytics file in the data folder. Signing in has to come before an
 * endless run, since the player to beat is checked only for a signed-in player.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/UIScreen.h"
#include "game/ui/TextSizeChoice.h"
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
        // A failed ASSERT leaves only this helper and the test goes on, so tests that depend on
        // the session check IsAuthenticated themselves.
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
    // Closed again so that the following tap on Play lands on the menu.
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
    // Sets the quantity directly instead of playing for the stars; the 0.3 s give the achievement
    // time to register before its screen is opened.
    inventory->Stars().SetQuantity(10.0f);
    Runtime().AdvanceRealTime(0.3);
    Tap(Menu()->FindChild("AchievementsButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_GamesAchievements));
    engine::SceneObject* screen = Screen(ObjectsNames::UI_GamesAchievements);
    // Rows are addressed by position here, so a change in the order of the achievements moves
    // these checks.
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
    // Reads the whole log anew at each call, and the log grows over the test. A file that doesn't
    // exist yet gives an empty list, which is what the "Later" case expects.
    const auto ratingsSent = [&] {
        std::vector<std::string> lines;
        std::ifstream in(World().DataDir() / "analytics" / "design.jsonl");
        for (std::string line; std::getline(in, line);)
            if (line.find("RateNoMoreLives:RateStars") != std::string::npos) lines.push_back(line);
        return lines;
    };
    // Opens the achievements from the menu, walks the rows from Row1 until a number is missing,
    // and closes the screen again. The row is found by its name, so its position doesn't matter;
    // without a match the result is empty.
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
    // The text before any rating must exist and differ from "Unlocked", or the two cases below
    // could not be told apart.
    ASSERT_NE(locked, "");
    ASSERT_NE(locked, "Unlocked");
    // "Later" has to run first, because it expects no rating in the log and no change in the
    // achievement. The first case points into locked, which outlives the loop.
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
            // The 4 is the star count of the one case that sends; another rating would need its
            // own value here.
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
    // With the tap's own half second this gives the next player a full second to arrive.
    Runtime().AdvanceRealTime(0.5);
    engine::SceneObject* gamePlay = Screen(ObjectsNames::UI_GamePlay);
    auto* panel = gamePlay->FindChild("NextPlayer")->GetComponent<GoogleGamesLeaderBoardMinigameUI>();
    ASSERT_TRUE(panel->nextUser.has_value());
    // Copied, because nextUser holds somebody else once this player is beaten.
    const std::string first = panel->nextUser->id;
    const std::int64_t target = panel->actualNextScore;
    EXPECT_GT(target, 0);
    EXPECT_EQ(TextAt(gamePlay, "NextPlayer/Info/Target"), std::to_string(target));

    // Raises the score event directly instead of playing up to it. One point above the target is
    // enough: with a target of 500, a score of 501 beats it.
    VFQGoogleGameServices::Instance()->onScorePosted.Invoke(target + 1, VFQGoogleGameServices::Instance()->LEADER_BOARD2_ID);
    EXPECT_TRUE(gamePlay->FindChild("NextPlayer/Defeated")->ActiveSelf());
    // Time for the defeat notice to go away and the next player to be found.
    Runtime().AdvanceRealTime(2.0);
    EXPECT_FALSE(gamePlay->FindChild("NextPlayer/Defeated")->ActiveSelf());
    ASSERT_TRUE(panel->nextUser.has_value());
    EXPECT_NE(panel->nextUser->id, first);
    EXPECT_GT(panel->actualNextScore, target + 1);
    // The new chase starts from the score just posted, so the slider shows only the stretch still
    // to go.
    EXPECT_EQ(panel->scoreSlider->MinValue(), static_cast<float>(target + 1));
    EXPECT_THAT(Errors(), IsEmpty());
}

struct StripLayout {
    const char* language;
    bool largeText;
};

class NextPlayerStripTest : public GameSceneTest, public testing::WithParamInterface<StripLayout> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so the constructor can already
    // read it.
    NextPlayerStripTest() { StartGame(GetParam().language); }
};

/// In an endless run the player to beat shows only once their score is known, and the strip sits
/// between the level's card and the question line, each text within its own box.
TEST_P(NextPlayerStripTest, ShowsOnlyOnceKnownAndOverlapsNothing) {
    // Set before the run opens, so the strip is first laid out with the large text.
    if (GetParam().largeText) World().Service<engine::UIScreen>().SetTextScale(TextSizeChoice::LargeScale);
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("SignInButton"));
    Tap(Screen(ObjectsNames::UI_GamesSignIn)->FindChild("Card/Confirm"));
    ASSERT_TRUE(GoogleGameServicesManager::Instance()->IsAuthenticated());

    // No settle time, so the loop below sees the strip from the start of the run.
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("EndlessButton"), 0.0);
    engine::SceneObject* gamePlay = Screen(ObjectsNames::UI_GamePlay);
    engine::SceneObject* strip = gamePlay->FindChild("NextPlayer/Info");
    // Samples 25 steps of 0.02 s, half a second in all. A strip that shows early with an empty
    // target fails at that frame; one that is still hidden passes here but must be up after the
    // loop.
    for (int frame = 0; frame < 25; ++frame) {
        if (strip->ActiveInHierarchy()) {
            EXPECT_NE(TextAt(gamePlay, "NextPlayer/Info/Target"), "") << "frame " << frame;
        }
        Runtime().AdvanceRealTime(0.02);
    }
    ASSERT_TRUE(strip->ActiveInHierarchy());
    const auto* panel = gamePlay->FindChild("NextPlayer")->GetComponent<GoogleGamesLeaderBoardMinigameUI>();
    EXPECT_EQ(TextAt(gamePlay, "NextPlayer/Info/Target"), std::to_string(panel->actualNextScore));

    // Asks for the rectangle at each call, so the same path gives the new layout after the strip
    // is hidden.
    const auto box = [gamePlay](const char* path) {
        return gamePlay->FindChild(path)->GetComponent<engine::RectTransform>()->WorldRect();
    };
    // Top to bottom, each clear of the next.
    const std::vector<const char*> column{"Level/Card", "NextPlayer/Info", "Level/Question", "Level/Answer1"};
    // Four boxes make three neighbouring pairs. The y axis runs downwards and touching is allowed:
    // a box at 100 with height 50 lets the next start at 150.
    for (std::size_t i = 0; i + 1 < column.size(); ++i) {
        const engine::Rect upper = box(column[i]), lower = box(column[i + 1]);
        EXPECT_LE(upper.y + upper.height, lower.y) << column[i] << " runs into " << column[i + 1];
    }
    for (const char* label : {"Level/Question", "NextPlayer/Info/Name", "NextPlayer/Info/Span", "NextPlayer/Info/Score",
                              "NextPlayer/Info/Target"}) {
        const auto* text = gamePlay->FindChild(label)->GetComponent<engine::Text>();
        // Uses the size the text is drawn at and not a nominal one. Only the height is compared,
        // so this says nothing about width.
        EXPECT_LE(static_cast<float>(text->DrawnFontSize()), box(label).height) << label;
    }

    // With the strip gone (a run of another mode) the card is whole again, the question below it.
    const engine::Rect compact = box("Level/Card");
    strip->SetActive(false);
    EXPECT_GT(box("Level/Card").height, compact.height);
    EXPECT_EQ(box("Level/Card").y, compact.y);
    EXPECT_LE(box("Level/Card").y + box("Level/Card").height, box("Level/Question").y);
    EXPECT_THAT(Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, NextPlayerStripTest,
                         testing::Values(StripLayout{"en", false}, StripLayout{"es", false}, StripLayout{"en", true},
                                         StripLayout{"es", true}),
                         [](const testing::TestParamInfo<StripLayout>& layout) {
                             // The language alone would name two cases alike, so the text size is
                             // added, as in enNormal and enLarge.
                             return std::string(layout.param.language) + (layout.param.largeText ? "Large" : "Normal");
                         });

}  // namespace
}  // namespace scenes_test
