/*
 * Drives the menu, the popups and the settings through taps and the back key, and checks which
 * screens show afterwards and which choices outlast a restart. The fixture starts an English game
 * for every test, so each body begins at the main menu. Open brings up a popup directly, PressBack
 * sends the key, and At finds a button or label on a given screen. Relaunch stands for closing and
 * starting the game again, and screens and services are looked up anew after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/ui/UIScreen.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/LanguageChoice.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/PopupCatalogue.h"
#include "game/ui/TextSizeChoice.h"
#include "scenes/GameInventory.h"
#include "scenes/PopupScenes.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;

class BackKeyAndSettingsTest : public GameSceneTest {
protected:
    // Runs before each test body, so the tests here don't call StartGame themselves.
    BackKeyAndSettingsTest() { StartGame("en"); }

    /// Opens a popup as a screen's button does; its scene is loaded on first need.
    void Open(ObjectsNames popup) {
        const PopupRow* row = PopupCatalogue::Find(popup);
        // A fatal failure leaves only this method, not the test that called it, so callers check
        // Showing themselves where it matters.
        ASSERT_TRUE(row && row->scene);
        ChooseMiniGameFor(popup);
        auto& opener =
            World().Scenes().PersistentScene().CreateObject("Opener").AddComponent<ActivateSceneAndObjectByTime>();
        // A single entry with no delay: the popup, the scene that holds it, and 0 seconds to wait.
        opener.objectsToActivate = std::vector{ActivateSceneObjectInTime{nullptr, popup, *row->scene, 0.0f}};
        opener.ActivateObjects(true);
        // Gives the popup time to load and appear before the test looks at it.
        Runtime().AdvanceRealTime(0.3);
    }

    void PressBack() {
        World().Service<engine::Platform>().PressBack();
        Runtime().AdvanceRealTime(0.3);
    }

    engine::SceneObject* Menu() { return Screen(ObjectsNames::UI_MainMenu); }
    // Returns null when the screen isn't there, so a lookup on a missing screen doesn't crash in
    // this method.
    engine::SceneObject* At(ObjectsNames screen, const std::string& path) {
        return Screen(screen) ? Screen(screen)->FindChild(path) : nullptr;
    }
};

TEST_F(BackKeyAndSettingsTest, TheBackKeyClosesEveryPopupAndLeavesMinigamesForTheMenu) {
    for (const scenes::PopupSceneInfo& info : scenes::PopupScenes::All()) {
        for (const ObjectsNames name : info.popups) {
            SCOPED_TRACE(ToString(name));
            // Each popup has to start from the menu. This is fatal so that one popup left open
            // doesn't spoil the checks of all that follow.
            ASSERT_TRUE(Showing(ObjectsNames::UI_MainMenu));
            Open(name);
            ASSERT_TRUE(Showing(name));
            PressBack();
            EXPECT_FALSE(Showing(name));
            // One press closes the popup only: it never reaches the screen it uncovered.
            EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
            EXPECT_FALSE(Showing(ObjectsNames::UI_QuitAreYouSure));
            EXPECT_FALSE(Showing(ObjectsNames::UI_GamePlay));
            // The menu answers a back press with the quit question, so a press that leaked through
            // would show up here.
            EXPECT_FALSE(World().QuitRequested());
        }
    }
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(BackKeyAndSettingsTest, AMinigameLeftWithTheBackKeyGoesBackToTheMenu) {
    for (const PopupRow& row : PopupCatalogue::Rows()) {
        // Rows without a minigame are ordinary popups, which the test above covers.
        if (row.minigame.empty()) continue;
        SCOPED_TRACE(row.text);
        // The level screen is opened first, so the minigame lies over it and not over the menu as
        // in the test above.
        Tap(At(ObjectsNames::UI_MainMenu, "PlayButton"), 1.0);
        ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
        Open(row.name);
        PressBack();
        EXPECT_FALSE(Showing(row.name));
        // A single press closes the minigame and the level screen under it together, where an
        // ordinary popup would uncover the screen below.
        EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
        EXPECT_FALSE(Showing(ObjectsNames::UI_GamePlay));
    }
}

TEST_F(BackKeyAndSettingsTest, StackedPopupsCloseTopFirstThenTheMenuAsksToQuit) {
    Tap(At(ObjectsNames::UI_MainMenu, "SettingsButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_Settings));
    Tap(At(ObjectsNames::UI_Settings, "Card/Credits"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_Credits));

    PressBack();
    EXPECT_FALSE(Showing(ObjectsNames::UI_Credits));
    EXPECT_TRUE(Showing(ObjectsNames::UI_Settings));
    PressBack();
    EXPECT_FALSE(Showing(ObjectsNames::UI_Settings));
    // The press that closed the settings must not also count as one on the menu. Only the next
    // press, with nothing left open, brings up the question.
    EXPECT_FALSE(Showing(ObjectsNames::UI_QuitAreYouSure));

    PressBack();
    EXPECT_TRUE(Showing(ObjectsNames::UI_QuitAreYouSure));
    PressBack();  // the back key on the question is "no"
    EXPECT_FALSE(Showing(ObjectsNames::UI_QuitAreYouSure));
    EXPECT_FALSE(World().QuitRequested());

    // On the level screen the key first closes the first level's tutorial bubble, then goes home.
    Tap(At(ObjectsNames::UI_MainMenu, "PlayButton"), 1.0);
    ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    ASSERT_TRUE(Showing(ObjectsNames::UI_TutorialTemplate));
    PressBack();
    EXPECT_FALSE(Showing(ObjectsNames::UI_TutorialTemplate));
    EXPECT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    PressBack();
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    EXPECT_FALSE(Showing(ObjectsNames::UI_GamePlay));
    // The press that led home is used up by the level screen, so the menu doesn't ask to quit as
    // well.
    EXPECT_FALSE(Showing(ObjectsNames::UI_QuitAreYouSure));
}

TEST_F(BackKeyAndSettingsTest, LeavingALevelTakesItsTutorialBubbleAlongAndPlayingItAgainShowsItAgain) {
    // The first level opens the "How to play" bubble; the player goes home with it still open, twice.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // The second visit repeats the same taps, which shows that going home left nothing behind
        // that would keep the bubble from opening again.
        Tap(At(ObjectsNames::UI_MainMenu, "PlayButton"), 1.0);
        ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
        ASSERT_TRUE(Showing(ObjectsNames::UI_TutorialTemplate)) << "the level's action shows the bubble each time";
        Tap(At(ObjectsNames::UI_GamePlay, "HomeButton"), 0.3);
        ASSERT_TRUE(Showing(ObjectsNames::UI_MainMenu));
        EXPECT_FALSE(Showing(ObjectsNames::UI_TutorialTemplate));
        // A popup opened from the menu afterwards has nothing over it.
        Tap(At(ObjectsNames::UI_MainMenu, "SettingsButton"));
        EXPECT_TRUE(Showing(ObjectsNames::UI_Settings));
        EXPECT_FALSE(Showing(ObjectsNames::UI_TutorialTemplate));
        PressBack();
        // Fatal, because the next visit taps the play button on the menu and needs it uncovered.
        ASSERT_FALSE(Showing(ObjectsNames::UI_Settings));
    }
}

TEST_F(BackKeyAndSettingsTest, QuittingFromTheMenuAsksFirstAndKeepsTheSavedGame) {
    VFTGameManager::SetActualLevel(7);
    Tap(At(ObjectsNames::UI_MainMenu, "QuitButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_QuitAreYouSure));
    // Tapping the button only asks; the request to quit is made by the answer.
    EXPECT_FALSE(World().QuitRequested());
    Tap(At(ObjectsNames::UI_QuitAreYouSure, "Card/Confirm"));
    EXPECT_TRUE(World().QuitRequested());

    Relaunch();
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 7);
}

TEST_F(BackKeyAndSettingsTest, SwitchingTheLanguageRelabelsTheOpenScreensAtOnceAndHoldsAfterARestart) {
    Tap(At(ObjectsNames::UI_MainMenu, "SettingsButton"));
    ASSERT_EQ(TextAt(Screen(ObjectsNames::UI_Settings), "Card/Title"), "Settings");
    ASSERT_EQ(TextAt(Menu(), "PlayButton/Label"), "Play");

    // No time is given after this tap, so the labels below must have changed within the tap itself
    // and not in some later refresh.
    Tap(At(ObjectsNames::UI_Settings, "Card/Language/Spanish"), 0.0);
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_Settings), "Card/Title"), "Ajustes");
    // The menu lies under the settings and is relabelled too, not just the screen on top.
    EXPECT_EQ(TextAt(Menu(), "PlayButton/Label"), "Jugar");
    EXPECT_EQ(TextAt(Menu(), "LevelReached/Text"), "Nivel 1");
    EXPECT_EQ(LanguageChoice::Chosen(), "Es");

    Relaunch();  // the device still says English
    // The game was started in English, so a Spanish label can only come from the stored choice.
    EXPECT_EQ(TextAt(Menu(), "PlayButton/Label"), "Jugar");
}

TEST_F(BackKeyAndSettingsTest, ResetProgressAsksFirstThenStartsAgainFromLevelOne) {
    auto& coins = World().Scenes().FindComponent<scenes::GameInventory>()->Coins();
    // Read before the change below, so the test compares with whatever the game hands out at the
    // start and needs no fixed number.
    const float startingCoins = coins.GetQuantity();
    coins.SetQuantity(999.0f);
    VFTGameManager::SetActualLevel(12);
    TextSizeChoice::SetLarge(true);
    // Switching the menu off and on makes it read the level again; it was already showing when the
    // level was set.
    Menu()->SetActive(false);
    Menu()->SetActive(true);
    ASSERT_EQ(TextAt(Menu(), "LevelReached/Text"), "Level 12");

    Tap(At(ObjectsNames::UI_MainMenu, "SettingsButton"));
    Tap(At(ObjectsNames::UI_Settings, "Card/ResetProgress"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_ResetProgressAreYouSure));
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 12);  // nothing is erased before the answer
    // Closing the question counts as "no", and the settings stay open under it for the second try.
    Tap(At(ObjectsNames::UI_ResetProgressAreYouSure, "Card/Close"));
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 12);

    Tap(At(ObjectsNames::UI_Settings, "Card/ResetProgress"));
    Tap(At(ObjectsNames::UI_ResetProgressAreYouSure, "Card/Confirm"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_ResetProgressAreYouSure));
    EXPECT_FALSE(Showing(ObjectsNames::UI_Settings));
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    EXPECT_EQ(TextAt(Menu(), "LevelReached/Text"), "Level 1");
    // The same inventory is still in use, as no restart has happened: the reset has to put the
    // live amount back as well as the saved one.
    EXPECT_FLOAT_EQ(coins.GetQuantity(), startingCoins);
    EXPECT_EQ(TextAt(Menu(), "Coins/Count"), std::to_string(static_cast<int>(startingCoins)));
    EXPECT_TRUE(TextSizeChoice::Large());  // a setting, not progress

    Tap(At(ObjectsNames::UI_MainMenu, "PlayButton"), 1.0);
    // Starting a level after the reset must not bring the old progress back.
    EXPECT_EQ(VFTGameManager::ActualLevel(true), 1);
}

TEST_F(BackKeyAndSettingsTest, TheTextSizeChoiceScalesTheLabelsAndHoldsAfterARestart) {
    auto& screen = World().Service<engine::UIScreen>();
    EXPECT_FLOAT_EQ(screen.TextScale(), 1.0f);
    Tap(At(ObjectsNames::UI_MainMenu, "SettingsButton"));
    Tap(At(ObjectsNames::UI_Settings, "Card/TextSize/Large"));
    EXPECT_FLOAT_EQ(screen.TextScale(), TextSizeChoice::LargeScale);
    Relaunch();
    // The service is fetched again because the reference above belongs to the game before the
    // restart.
    EXPECT_FLOAT_EQ(World().Service<engine::UIScreen>().TextScale(), TextSizeChoice::LargeScale);
    Tap(At(ObjectsNames::UI_MainMenu, "SettingsButton"));
    Tap(At(ObjectsNames::UI_Settings, "Card/TextSize/Normal"));
    EXPECT_FLOAT_EQ(World().Service<engine::UIScreen>().TextScale(), 1.0f);
}

TEST_F(BackKeyAndSettingsTest, PrizeIconsBurstOutOfTheSurpriseFallAndArePutAway) {
    // The second opening checks that pieces put away by the first are brought out and thrown
    // again.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        Open(ObjectsNames::UI_Surprise);
        engine::SceneObject* piece = At(ObjectsNames::UI_Surprise, "Burst/Prize0");
        ASSERT_NE(piece, nullptr);
        ASSERT_TRUE(piece->ActiveInHierarchy());
        auto* rect = piece->GetComponent<engine::RectTransform>();
        // Heights on the screen grow downwards, so a smaller y is higher up. The gift's own icon
        // marks where the pieces start.
        const float gift = At(ObjectsNames::UI_Surprise, "Card/Icon")->GetComponent<engine::RectTransform>()->WorldPivot().y;
        const float early = rect->WorldPivot().y;
        EXPECT_LT(early, gift);  // thrown up out of the gift
        // Long enough for the piece to pass its highest point and drop below the height measured
        // early in its flight.
        Runtime().AdvanceGameTime(1.2);
        EXPECT_GT(rect->WorldPivot().y, early);  // and coming down again
        Runtime().AdvanceGameTime(1.0);
        EXPECT_FALSE(piece->ActiveSelf());  // put away once off the screen
        PressBack();
        EXPECT_FALSE(Showing(ObjectsNames::UI_Surprise));
    }
}

}  // namespace
}  // namespace scenes_test
