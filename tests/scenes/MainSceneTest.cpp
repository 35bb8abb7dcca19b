/*
 * Plays the main scene from the menu as a player would and checks which screen shows, what its
 * labels say and what is saved. The tests start the game, tap buttons found by their child path,
 * and read the outcome from the screens, the level manager and the preferences. They cover the
 * first level in two languages, the step to the next level, endless runs, the end of the game,
 * timed actions under a popup and the tip about stars. Several set the level, lives or stars
 * directly to reach a late state without playing up to it, and do so after StartGame, when the
 * world they change exists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Image.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/services/analytics/VFTAnalytics.h"
#include "game/ui/PopupCatalogue.h"
#include "scenes/Navigation.h"
#include "scenes/PopupScenes.h"
#include "tests/scenes/GameSceneTest.h"

namespace scenes_test {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

class MainSceneTest : public GameSceneTest {
protected:
    // In endless mode the same label carries the score, so the endless tests read "Score 1"
    // through this too.
    std::string LevelTitle() { return TextAt(Screen(ObjectsNames::UI_GamePlay), "LevelTitle"); }
    // Hides the popups straight through SetActive, without tapping their close buttons. Rows
    // without a scene, or whose screen isn't found, are skipped.
    void CloseEveryPopup() {
        for (const PopupRow& row : PopupCatalogue::Rows()) {
            if (row.scene && Screen(row.name)) Screen(row.name)->SetActive(false);
        }
    }
};

TEST_F(MainSceneTest, StartsOnTheMenuWithTheNewPlayersCoinsLivesAndLevel) {
    StartGame("en");
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    EXPECT_FALSE(Showing(ObjectsNames::UI_GamePlay));
    engine::SceneObject* menu = Screen(ObjectsNames::UI_MainMenu);
    EXPECT_EQ(TextAt(menu, "Coins/Count"), "150");
    EXPECT_EQ(TextAt(menu, "Lives/Count"), "5");
    EXPECT_EQ(TextAt(menu, "LevelReached/Text"), "Level 1");
    EXPECT_EQ(TextAt(menu, "PlayButton/Label"), "Play");
    EXPECT_EQ(TextAt(menu, "EndlessButton/Label"), "Endless mode");
    EXPECT_THAT(Errors(), IsEmpty());
}

struct LanguageCase {
    const char* language;
    const char* title;
    const char* rightFilm;
    const char* wrongFilm;
    const char* tutorial;
};

// The parameter is added in a subclass, so the TEST_F cases of MainSceneTest run without one.
class PlayInLanguageTest : public MainSceneTest, public testing::WithParamInterface<LanguageCase> {};

TEST_P(PlayInLanguageTest, PlayShowsTheFirstLevelWithTranslatedTitlesPictureAndTutorial) {
    const LanguageCase& c = GetParam();
    StartGame(c.language);
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));

    ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    EXPECT_FALSE(Showing(ObjectsNames::UI_MainMenu));
    VFTFillLevelInfo* fill = Fill();
    // LevelData is optional, so it is asserted before the next line reads through it.
    ASSERT_TRUE(fill->LevelData());
    EXPECT_EQ(fill->LevelData()->Filmid(), "finding_nemo");
    engine::SceneObject* screen = Screen(ObjectsNames::UI_GamePlay);
    EXPECT_EQ(TextAt(screen, "LevelTitle"), c.title);
    // Level 1 has two answers: the other two buttons are hidden.
    EXPECT_THAT((std::set<std::string>{TextAt(screen, "Level/Answer1/Title"), TextAt(screen, "Level/Answer2/Title")}),
                UnorderedElementsAre(c.rightFilm, c.wrongFilm));
    EXPECT_FALSE(screen->FindChild("Level/Answer3")->ActiveSelf());
    EXPECT_FALSE(screen->FindChild("Level/Answer4")->ActiveSelf());
    EXPECT_NE(screen->FindChild("Level/Card/Picture")->GetComponent<engine::Image>()->GetSprite(), nullptr);
    // The first level's start action opens the tutorial's first page.
    ASSERT_TRUE(Showing(ObjectsNames::UI_TutorialTemplate));
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_TutorialTemplate), "Card/Title"), c.tutorial);
    EXPECT_THAT(Errors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PlayInLanguageTest,
    testing::Values(LanguageCase{"es", "Nivel 1", "Buscando a Nemo", "Hotel Transilvania", "Cómo se juega"},
                    LanguageCase{"en", "Level 1", "Finding Nemo", "Hotel Transylvania", "How to play"}),
    [](const auto& param) { return std::string(param.param.language); });

TEST_F(MainSceneTest, RightAnswerShowsItsTickAndTheNextLevelFollowsWithinHalfASecond) {
    StartGame("en");
    // With a story card open the level would stay where it is until the card is closed, and level
    // 2 would not follow by itself.
    NoStoryCards();
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    VFTFillLevelInfo* fill = Fill();
    engine::SceneObject* right = nullptr;
    for (const auto& label : {fill->answer1, fill->answer2}) {
        if (label->TranslationKey() == "finding_nemo") right = label->Owner().Parent();
    }
    // No waiting after the tap: the tick has to be seen before the half second below brings in the
    // next level and its fresh buttons.
    Tap(right, 0.0);
    EXPECT_EQ(right->GetComponent<engine::Image>()->GetSprite(), fill->buttonCorrect);
    Runtime().AdvanceRealTime(0.5);
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);
    EXPECT_EQ(fill->LevelData()->Filmid(), "lion_king");
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_GamePlay), "LevelTitle"), "Level 2");
}

TEST_F(MainSceneTest, AnEndlessRunFromTheMenuStartsAtOneAndALostOneOffersAnother) {
    StartGame("en");
    NoStoryCards();
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("EndlessButton"));
    EXPECT_EQ(LevelTitle(), "Score 1");
    Answer(true);
    EXPECT_EQ(LevelTitle(), "Score 2");
    // Leaves the run halfway, at score 2, and goes back to the menu. If the run were continued,
    // the next tap on the endless button would show 2 or more instead of 1.
    CloseEveryPopup();
    scenes::ShowMainScreen(ObjectsNames::UI_MainMenu);
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("EndlessButton"));
    EXPECT_EQ(LevelTitle(), "Score 1") << "a new run, not the old one continued";

    Answer(true);
    CloseEveryPopup();
    Answer(false);  // one wrong answer ends the run, with lives left
    engine::SceneObject* over = Screen(ObjectsNames::UI_NoMoreLives);
    ASSERT_TRUE(Showing(ObjectsNames::UI_NoMoreLives));
    EXPECT_EQ(TextAt(over, "Card/Title"), "Run over");
    // The run starts at 1, one right answer makes it 2, and the wrong answer ends it there. The
    // best score is 2 as well, since the run left earlier had also reached 2.
    EXPECT_EQ(TextAt(over, "Card/Text"), "Score: 2\nBest score: 2");
    // The lives popup doubles as the end of a run: with lives left it hides the store and offers
    // another run instead.
    EXPECT_FALSE(over->FindChild("Card/Store")->ActiveSelf());
    ASSERT_TRUE(over->FindChild("Card/AnotherRun")->ActiveSelf());
    Tap(over->FindChild("Card/AnotherRun"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_NoMoreLives));
    EXPECT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    EXPECT_EQ(LevelTitle(), "Score 1");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(MainSceneTest, AfterTheLastLevelPlayShowsTheEndOfTheGameWithItsWaysOn) {
    StartGame("en");
    auto* manager = World().Scenes().FindComponent<VFTGameManager>(true);
    const int closing = manager->GetMaxLevel();
    // The maximum level is one past the last that can be won. If GetMaxLevel gave 50, level 49
    // would be played here, and winning it would leave the player at 50 or beyond, with nothing
    // more to fill the screen.
    World().Prefs().SetInt("AL", closing - 1);  // the last level, whose win ends the game
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    Answer(true);
    ASSERT_TRUE(Showing(ObjectsNames::UI_EndGame));
    engine::SceneObject* end = Screen(ObjectsNames::UI_EndGame);
    Tap(end->FindChild("Card/Close"));
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    // At or past the closing level is enough; the check doesn't tie the test to one exact number.
    EXPECT_GE(VFTGameManager::ActualLevel(true), closing);

    // Play again: the end of the game over the menu, never an empty level.
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    EXPECT_TRUE(Showing(ObjectsNames::UI_EndGame));
    EXPECT_FALSE(Showing(ObjectsNames::UI_GamePlay));
    Tap(end->FindChild("Card/ENDLESS"));
    EXPECT_FALSE(Showing(ObjectsNames::UI_EndGame));
    ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::InfiniteMode);
    EXPECT_EQ(LevelTitle(), "Score 1");
    // The saved level is still past the end, so this shows that the endless run found a level of
    // its own to fill the screen.
    EXPECT_TRUE(Fill()->LevelData().has_value());
}

TEST_F(MainSceneTest, ALevelsTimedActionWaitsWhileAPopupCoversTheGamePlay) {
    StartGame("en");
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    VFTFillLevelInfo* fill = Fill();
    ASSERT_TRUE(fill && fill->LevelData());
    auto* manager = World().Scenes().FindComponent<VFTGameManager>(true);
    // Opens the win popup directly, without an answer, so the level underneath stays the same and
    // only the cover changes.
    manager->showWin->ActivateObjects(true);
    Runtime().AdvanceRealTime(0.8);
    ASSERT_TRUE(Showing(ObjectsNames::UI_PopUpWin));
    EXPECT_FALSE(fill->canvasGroupUIGamePlay->Interactable());

    // A copy of the current row is changed and handed back, which gives the level a timed action
    // one second after it is filled without touching the level table.
    FilmLevelsData row = *fill->LevelData();
    row.SetTimedaction("Show_Tuto_Glasses__1");
    row.SetTimeforaction(1.0f);
    fill->FillActualLevel(row);
    Runtime().AdvanceGameTime(3.0);
    // Three seconds of game time pass, well over the one second delay, yet the tip must not be
    // recorded. The default of -1 makes a missing key count as not shown.
    EXPECT_NE(World().Prefs().GetInt("Show_Tuto_GamePlay__0", -1), 1) << "the glasses tip waits under the popup";

    Tap(Screen(ObjectsNames::UI_PopUpWin)->FindChild("Card/Close"));
    EXPECT_TRUE(fill->canvasGroupUIGamePlay->Interactable());
    // Slightly more than the full delay of 1.0, so the check holds whether the wait starts over or
    // goes on when the popup closes.
    Runtime().AdvanceGameTime(1.2);
    EXPECT_EQ(World().Prefs().GetInt("Show_Tuto_GamePlay__0", -1), 1);
}

TEST_F(MainSceneTest, AWrongAnswerInAnEarlyLevelTellsAPlayerWithStarsWhatAStarBuys) {
    struct Case {
        int level;
        int wrongBeforeTheTip;  // 0: never within three wrong answers
    };
    // Level 1 opens its "How to play" bubble itself: the tip takes the open bubble over.
    const Case cases[] = {{1, 1}, {20, 2}, {31, 0}};
    // Several tutorials share the template screen, so an open template isn't enough: the title
    // tells this tip from level 1's "How to play".
    const auto tipShowing = [] {
        return Showing(ObjectsNames::UI_TutorialTemplate) &&
               TextAt(Screen(ObjectsNames::UI_TutorialTemplate), "Card/Title") == "Lives and stars";
    };
    StartGame("en");
    NoStoryCards();
    auto* manager = World().Scenes().FindComponent<VFTGameManager>(true);
    ASSERT_TRUE(manager && manager->lives && manager->starts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        VFTGameManager::SetActualLevel(c.level);
        VFTAnalytics::ResetPUUsedInActualLevel();  // as finishing the level before would
        // Nine lives leave room for up to three wrong answers, so the lost popup stays out of the
        // way. The stars matter because the tip is for a player who has some to spend.
        manager->lives->SetQuantity(9);
        manager->starts->SetQuantity(2);
        // Each wrong answer on a visit of its own: the lives lost in the level count across visits.
        int shownAt = 0;
        // Stops at the first tip. For level 20 the first wrong answer shows nothing and the second
        // does, so shownAt becomes 2; for level 31 three pass without a tip and it stays 0, the
        // value the case expects.
        for (int wrong = 1; wrong <= 3 && shownAt == 0; ++wrong) {
            Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"), 1.0);
            ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
            ASSERT_FALSE(tipShowing());
            Answer(false);
            if (tipShowing()) shownAt = wrong;
            // Each round has to end on the menu, because the next one begins with its play button.
            Tap(Screen(ObjectsNames::UI_GamePlay)->FindChild("HomeButton"));
            ASSERT_TRUE(Showing(ObjectsNames::UI_MainMenu));
        }
        EXPECT_EQ(shownAt, c.wrongBeforeTheTip);
        if (shownAt) {
            EXPECT_EQ(World().Prefs().GetInt("Show_Tuto_GamePlay__0", -1), 4);
        }
    }
}

TEST_F(MainSceneTest, HomeButtonGoesBackToTheMenu) {
    StartGame("en");
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    Tap(Screen(ObjectsNames::UI_GamePlay)->FindChild("HomeButton"));
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    EXPECT_FALSE(Showing(ObjectsNames::UI_GamePlay));
}

}  // namespace
}  // namespace scenes_test
