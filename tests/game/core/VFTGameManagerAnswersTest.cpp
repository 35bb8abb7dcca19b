/*
 * Plays levels of the game through the shared fixture and checks what an answer leads to: lives,
 * popups, reports, stored levels and the step to the next level. A test builds a game from a small
 * table of rows, puts the level, mode and switches in place, gives an answer or runs an action,
 * and lets simulated time pass before it looks at the result. Actions raise their wait flag at
 * once but their popups show only later, so checks of popups come after time has advanced. The
 * stored value "AL" is the normal level and "ALCha" the challenge level; a mode change leaves both
 * in place for the code under test to sort out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/core/GamePlayTest.h"

namespace {

using core_testing::Cells;
using core_testing::GamePlayTest;
using core_testing::ScriptedChallenge;

Cells Row(const std::string& filmid, const std::string& actionwin = "", const std::string& actionfail = "") {
    return {{"filmid", filmid}, {"objectimageid", "o-" + filmid}, {"actionwin", actionwin}, {"actionfail", actionfail}};
}

// Row i of the result is played as level i + 1, so a test that edits rows[4] changes level 5. All
// rows name the same film and picture and differ only where a test edits them.
std::vector<Cells> Rows(int count, const std::string& actionwin = "", const std::string& actionfail = "") {
    std::vector<Cells> rows;
    for (int i = 0; i < count; ++i) rows.push_back(Row("kid", actionwin, actionfail));
    return rows;
}

// Every level carries a fail action on purpose: a challenge must not run it, so a "UI_EndGame"
// popup after a wrong answer in a challenge would make the test fail.
std::vector<FilmLevelsData> ChallengeLevels(int count, const std::string& actionwin = "") {
    std::vector<FilmLevelsData> levels(static_cast<std::size_t>(count));
    for (auto& level : levels) {
        level.SetFilmid("kid");
        level.SetActionwin(actionwin);
        level.SetActionfail("Show_End_Game");
    }
    return levels;
}

// Lives.

struct LivesCase {
    const char* name;
    GameMode mode;
    // Written to "AL" in every case, also where the mode keeps a level of its own, to show that
    // only the normal mode looks at it for immortality.
    int normalLevel;
    // Last level that costs no life in the normal mode, itself included. With 1, level 1 keeps 3
    // lives and level 2 drops from 3 to 2; with 0 even level 1 costs a life.
    int inmortalUntilLevel;
    float livesBefore;
    float livesAfter;
    // Popup that ends the run, or none when play goes on. It also decides whether a "fail level"
    // report is expected.
    std::optional<ObjectsNames> lostPopUp;
    bool failActionRuns;  ///< when the row on screen has one
};

// The one test body runs once for each LivesCase, each time with a fresh fixture, so lives, stored
// values and reports do not carry over from case to case.
class WrongAnswerTest : public GamePlayTest, public testing::WithParamInterface<LivesCase> {};

TEST_P(WrongAnswerTest, CostsALifeByModeAndLevelAndEndsTheRunOrRunsTheFailAction) {
    const LivesCase& c = GetParam();
    SetSwitches(c.inmortalUntilLevel, VFQABTesting::SHOW_MINIGAMES_ALWAYS);
    pictures_.names = {"o-kid"};
    BuildGame(Rows(5, "", "Show_End_Game"));
    World().Prefs().SetInt("AL", c.normalLevel);
    gm_->lives->SetQuantity(c.livesBefore);
    // Challenge mode is entered by handing over its levels, which also switches the mode; the
    // other modes are set directly.
    if (c.mode == GameMode::ChallengeMode) {
        gm_->SetActualChallengeFilmLevelsGamePlay(ChallengeLevels(3));
    } else {
        VFTGameManager::SetGameMode(c.mode);
    }
    // The row is fetched before the answer because the fail action has to come from the row
    // already on screen, and in a mode that draws rows this is the only moment to know which one
    // that is.
    const auto row = gm_->GetActualLevel();
    ASSERT_TRUE(row);
    // A child level is sometimes a minigame, which has no fail action.
    const bool failActionRuns = c.failActionRuns && !row->Actionfail().empty();

    // The argument says whether a power-up was used; false is an ordinary wrong answer, the kind
    // that can cost a life.
    gm_->WrongAnswer(false);
    Settle();

    EXPECT_EQ(Lives(), c.livesAfter);
    // The two popups exclude each other in the cases: a run that is lost shows only its losing
    // popup, and the fail action runs only when play goes on.
    std::set<std::string> expected;
    if (c.lostPopUp) expected.insert(ToString(*c.lostPopUp));
    if (failActionRuns) expected.insert("UI_EndGame");
    EXPECT_EQ(ShownPopUps(), expected);
    EXPECT_EQ(gm_->WaitUntilActionFinish(), failActionRuns) << "the end-of-game popup holds the next level";
    EXPECT_EQ(gm_->WrongAnswerNumber(), 1);
    EXPECT_EQ(reports_["lives used"], 1) << "a life counts as used even when none was taken";
    EXPECT_EQ(reports_["fail level"], c.lostPopUp ? 1 : 0);
    EXPECT_EQ(reports_["challenge lose"], c.mode == GameMode::ChallengeMode ? 1 : 0);
}

// The cases pin down the borders. An immortal level spares the life but still reports a loss when
// there were no lives to begin with. Child, endless and challenge modes ignore immortality, and an
// endless run or a challenge is lost at the first wrong answer even with 2 lives left. The names
// become part of the test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Modes, WrongAnswerTest,
    testing::Values(
        LivesCase{"NormalImmortalLevel", GameMode::NormalMode, 1, 1, 3, 3, std::nullopt, true},
        LivesCase{"NormalPastTheImmortalLevels", GameMode::NormalMode, 2, 1, 3, 2, std::nullopt, true},
        LivesCase{"NormalLastLife", GameMode::NormalMode, 2, 1, 1, 0, ObjectsNames::UI_NoMoreLives, false},
        LivesCase{"NormalImmortalLevelWithoutLives", GameMode::NormalMode, 1, 1, 0, 0, ObjectsNames::UI_NoMoreLives,
                  false},
        LivesCase{"NormalNoImmortalLevels", GameMode::NormalMode, 1, 0, 3, 2, std::nullopt, true},
        LivesCase{"ChildOnAnImmortalLevel", GameMode::ChildMode, 1, 1, 3, 2, std::nullopt, true},
        LivesCase{"EndlessOneWrongAnswer", GameMode::InfiniteMode, 1, 1, 3, 2, ObjectsNames::UI_NoMoreLives, false},
        LivesCase{"ChallengeOnAnImmortalLevel", GameMode::ChallengeMode, 1, 5, 3, 2, ObjectsNames::UI_ChallengeLose,
                  false},
        LivesCase{"ChallengeLastLife", GameMode::ChallengeMode, 3, 5, 1, 0, ObjectsNames::UI_ChallengeLose, false}),
    [](const testing::TestParamInfo<LivesCase>& param) { return std::string(param.param.name); });

class GameManagerAnswersTest : public GamePlayTest {};

TEST_F(GameManagerAnswersTest, ALostEndlessRunKeepsItsBestScoreAndSaysWhetherLivesAreLeft) {
    pictures_.names = {"o-kid"};
    BuildGame(Rows(3));
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    struct Run {
        int levelLost;
        float lives;
        // Best score after this run. It only rises: losing at level 4 gives 4, then losing at
        // level 2 leaves it at 4, and losing at level 7 lifts it to 7.
        int best;
        // True when the run is lost but lives remain. The third run spends its last life, 1 to 0,
        // so it expects false although the run is lost as well.
        bool runOver;
    };
    const Run runs[] = {{4, 3.0f, 4, true}, {2, 2.0f, 4, true}, {7, 1.0f, 7, false}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.levelLost);
        // The level must go back before each run because the loop below only climbs; the best
        // score has to survive this reset.
        VFTGameManager::ResetInfiniteVariables();
        while (VFTGameManager::ActualLevel() < r.levelLost) gm_->GetNextLevel();
        gm_->lives->SetQuantity(r.lives);
        gm_->WrongAnswer(false);
        EXPECT_EQ(VFTGameManager::BestEndlessScore(), r.best);
        EXPECT_EQ(gm_->EndlessRunOver(), r.runOver);
    }
    EXPECT_EQ(Pref("BSE"), 7);
    // With lives left but outside the endless mode there is no run to be over, so the mode alone
    // must turn the answer to false.
    VFTGameManager::SetGameMode(GameMode::NormalMode);
    gm_->lives->SetQuantity(3.0f);
    EXPECT_FALSE(gm_->EndlessRunOver());
}

TEST_F(GameManagerAnswersTest, TheGameIsFinishedOnTheClosingRowOrPastTheTable) {
    std::vector<Cells> rows = Rows(3);
    // The row with the film "Title" closes the table. It is row 4, so standing on level 4 already
    // counts as finished.
    rows.push_back(Row("Title", "", ""));
    BuildGame(rows);
    struct Case {
        int level;
        bool finished;
        // Level stored after marking the game finished. Only the last playable level moves on,
        // from 3 to the closing row 4; level 1 stays where it is, and 4 and 9 are finished already
        // and are not pulled back.
        int afterMark;
    };
    const Case cases[] = {{1, false, 1}, {3, false, 4}, {4, true, 4}, {9, true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        World().Prefs().SetInt("AL", c.level);
        EXPECT_EQ(gm_->HasFinishedGame(), c.finished);
        gm_->MarkGameFinished();
        EXPECT_EQ(Pref("AL"), c.afterMark);
    }
    gm_->filmLevels = core_testing::Table<FilmLevels>(Rows(3));  // no closing row: finished past the last one
    World().Prefs().SetInt("AL", 3);
    EXPECT_FALSE(gm_->HasFinishedGame());
    World().Prefs().SetInt("AL", 4);
    EXPECT_TRUE(gm_->HasFinishedGame());
}

TEST_F(GameManagerAnswersTest, FailActionsRunForTheFirstThreeWrongAnswersOnly) {
    // Each of the three fail actions opens a different tutorial page, so the stored page number
    // tells which action ran last.
    Cells row = Row("kid");
    row["actionfail"] = "Show_Tuto_Glasses__1";
    row["actionfail2"] = "Show_Tuto_Star__2";
    row["actionfail3"] = "Show_Tuto_Share__3";
    BuildGame({row});
    ASSERT_TRUE(gm_->GetActualLevel());  // level 1: immortal

    // The fourth wrong answer has no action of its own, so the page stays at the 3 left by the
    // third.
    const int pages[] = {1, 2, 3, 3};
    for (int page : pages) {
        gm_->WrongAnswer(false);
        // The page is stored under this one key whichever tutorial was opened: "Show_Tuto_Star__2"
        // stores 2 here, the number after the double underscore.
        EXPECT_EQ(Pref("Show_Tuto_GamePlay__0"), page);
    }
    EXPECT_EQ(gm_->WrongAnswerNumber(), 4);
    EXPECT_EQ(Lives(), 3.0f);

    gm_->GetNextLevel();
    EXPECT_EQ(gm_->WrongAnswerNumber(), 0) << "a new level counts afresh";
}

TEST_F(GameManagerAnswersTest, TheGlassesPowerUpOnlyCountsTheWrongAnswer) {
    BuildGame(Rows(3, "", "Show_End_Game"));
    // Level 1 is immortal, so lives that stay at 3 there would say nothing about the power-up.
    World().Prefs().SetInt("AL", 2);
    gm_->WrongAnswer(true);
    Settle();
    EXPECT_EQ(gm_->WrongAnswerNumber(), 1);
    EXPECT_EQ(Lives(), 3.0f);
    EXPECT_TRUE(ShownPopUps().empty());
    // Not even "lives used" is reported, unlike an ordinary wrong answer on an immortal level,
    // which is reported although no life is taken.
    EXPECT_TRUE(reports_.empty());
    // The next real wrong answer runs the second fail action, which this row leaves empty.
    gm_->WrongAnswer(false);
    Settle();
    EXPECT_TRUE(ShownPopUps().empty());
}

TEST_F(GameManagerAnswersTest, AChildLevelRunsTheFailActionOfTheRowOnScreen) {
    // Two rows with different fail actions: drawing a new random row for the fail action would
    // often pick the other one.
    Cells a = Row("kid", "", "Show_Tuto_Glasses__1");
    Cells b = Row("kid", "", "Show_Tuto_Star__2");
    b["objectimageid"] = "o-kid2";
    pictures_.names = {"o-kid", "o-kid2"};
    BuildGame({a, b});
    // Child mode takes a life for each wrong answer, so the supply has to outlast all 30 rounds;
    // running out would end the game instead of running the fail action.
    gm_->lives->SetQuantity(1000);
    VFTGameManager::SetGameMode(GameMode::ChildMode);
    for (int level = 0; level < 30; ++level) {
        const auto row = level == 0 ? gm_->GetActualLevel() : gm_->GetNextLevel();
        ASSERT_TRUE(row);
        // The page left by the round before must go, otherwise a fail action that did not run
        // could pass as one that did.
        World().Prefs().DeleteKey("Show_Tuto_GamePlay__0");
        gm_->WrongAnswer(false);
        // The last character of the action is the page: "Show_Tuto_Glasses__1" gives 1. A row
        // without a fail action, such as a minigame, leaves the key absent, which Pref reads as
        // -1.
        const int expected = row->Actionfail().empty() ? -1 : row->Actionfail().back() - '0';
        EXPECT_EQ(Pref("Show_Tuto_GamePlay__0"), expected) << "level " << level;
    }
}

// Actions.

TEST_F(GameManagerAnswersTest, EachActionOpensItsPopUpWhenItsConditionHolds) {
    struct Case {
        const char* action;
        GameMode mode;
        // A level won with a star skips the win popup but not the prize, so "Show_win" opens
        // nothing with it while "Show_prize" still does.
        bool isPowerUp;
        // Remote settings that switch the share and rate popups on. Both popups also need at least
        // one life: with 0 lives they stay shut although the setting is 1.
        int shareFriend, rate;
        float lives;
        // Remote switch for minigames: everywhere, in the endless modes only, or not at all. It is
        // read when the action runs, so it can differ from case to case.
        std::int64_t minigames;
        std::set<std::string> shown;
        // Whether the action holds the next level. Win, share, prize, rate, roulette and
        // end-of-game popups do; tutorials and minigames open without holding it.
        bool waits;
        int tutorialPage;  ///< stored page, -1: none stored
    };
    const std::int64_t always = VFQABTesting::SHOW_MINIGAMES_ALWAYS;
    const std::int64_t endlessOnly = VFQABTesting::SHOW_MINIGAMES_INFINITE_ONLY;
    const GameMode normal = GameMode::NormalMode;
    // Besides the conditions, the cases fix how an action is matched: the whole text counts, so
    // "show_win" and "Show_win " with a trailing space open nothing, and neither does a tutorial
    // without a page. In a challenge nothing opens, even with all the settings on.
    const Case cases[] = {
        {"Show_win", normal, false, 0, 0, 3, always, {"UI_PopUpWin"}, true, -1},
        {"Show_win", normal, true, 0, 0, 3, always, {}, false, -1},
        {"Show_share", normal, false, 1, 0, 3, always, {"UI_PopUpShare"}, true, -1},
        {"Show_share", normal, false, 0, 0, 3, always, {}, false, -1},
        {"Show_share", normal, false, 1, 0, 0, always, {}, false, -1},
        {"Show_prize", normal, true, 0, 0, 3, always, {"UI_Surprise"}, true, -1},
        {"Show_rate", normal, false, 0, 1, 3, always, {"UI_PopUpRate"}, true, -1},
        {"Show_rate", normal, false, 0, 0, 3, always, {}, false, -1},
        {"Show_rate", normal, false, 0, 1, 0, always, {}, false, -1},
        {"Show_roulette", normal, false, 0, 0, 3, always, {"UI_Roulette"}, true, -1},
        {"Show_End_Game", GameMode::ChildMode, false, 0, 0, 3, always, {"UI_EndGame"}, true, -1},
        {"Show_Tuto_GamePlay__0", normal, false, 0, 0, 3, always, {"UI_TutorialTemplate"}, false, 0},
        {"Show_Tuto_Star__2", normal, false, 0, 0, 3, always, {"UI_TutorialTemplate"}, false, 2},
        {"Show_Tuto_Google_Games__5", normal, false, 0, 0, 3, always, {"UI_TutorialTemplate"}, false, 5},
        {"Show_Tuto_", normal, false, 0, 0, 3, always, {}, false, -1},
        {"MinigameGif", normal, false, 0, 0, 3, always, {"UI_Minigame01Gif"}, false, -1},
        {"Minigame4Obj", GameMode::InfiniteMode, false, 0, 0, 3, always, {"UI_Minigame02X4Object"}, false, -1},
        {"MinigamePixel", GameMode::InfiniteMode, false, 0, 0, 3, endlessOnly, {"UI_Minigame03Pixel"}, false, -1},
        {"MinigamePixel", normal, false, 0, 0, 3, endlessOnly, {}, false, -1},
        {"MinigameColor", normal, false, 0, 0, 3, always, {"UI_Minigame04Coloring"}, false, -1},
        {"MinigameColor", normal, false, 0, 0, 3, VFQABTesting::SHOW_MINIGAMES_NO, {}, false, -1},
        {"MinigameNotInTheTable", normal, false, 0, 0, 3, always, {}, false, -1},
        {"show_win", normal, false, 0, 0, 3, always, {}, false, -1},
        {"Show_win ", normal, false, 0, 0, 3, always, {}, false, -1},
        {"", normal, false, 0, 0, 3, always, {}, false, -1},
        {"Show_win", GameMode::ChallengeMode, false, 1, 1, 3, always, {}, false, -1},
        {"Show_Tuto_Star__2", GameMode::ChallengeMode, false, 1, 1, 3, always, {}, false, -1},
        {"MinigameGif", GameMode::ChallengeMode, false, 1, 1, 3, always, {}, false, -1},
    };
    pictures_.names = {"o-kid"};
    BuildGame(Rows(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " in " + std::string(GameModeName(c.mode)) +
                     (c.isPowerUp ? " with a star" : ""));
        // All cases share one game, so open popups, the wait flag and the stored page are cleared
        // first. A leftover from the case before would otherwise be counted for this one.
        CloseAll();
        Settle();
        gm_->SetWaitUntilActionFinish(false);
        World().Prefs().DeleteKey("Show_Tuto_GamePlay__0");
        if (c.mode == GameMode::ChallengeMode) {
            gm_->SetActualChallengeFilmLevelsGamePlay(ChallengeLevels(2));
        } else {
            // The challenge is left before another mode is set, so that its levels and level
            // number do not remain behind the new mode.
            gm_->ResetChallengeVariables();
            VFTGameManager::SetGameMode(c.mode);
        }
        SetSetting("ShareFriend", c.shareFriend);
        SetSetting("RateD", c.rate);
        SetSwitches(1, c.minigames);
        gm_->lives->SetQuantity(c.lives);

        gm_->ExecuteAction(c.action, c.isPowerUp);
        // Checked before time passes on purpose: a flag that went up only with the popup would let
        // the next level start in between.
        EXPECT_EQ(gm_->WaitUntilActionFinish(), c.waits) << "set at once, before the popup shows";
        Settle();
        EXPECT_EQ(ShownPopUps(), c.shown);
        EXPECT_EQ(Pref("Show_Tuto_GamePlay__0"), c.tutorialPage);
    }
    // The counts run over the whole table. "MinigameGif" is tried in the normal mode and in a
    // challenge, "MinigamePixel" in the endless and the normal mode with the endless-only switch;
    // one try of each opens, so each is reported once.
    EXPECT_EQ(reports_["minigame MinigameGif"], 1);
    EXPECT_EQ(reports_["minigame MinigamePixel"], 1);
}

TEST_F(GameManagerAnswersTest, DismissTutorialClosesTheTutorialPage) {
    BuildGame(Rows(2));
    gm_->ExecuteAction("Show_Tuto_Share__3");
    Settle();
    ASSERT_TRUE(Shown(ObjectsNames::UI_TutorialTemplate));
    gm_->ExecuteAction("Dismiss_Tuto");
    Settle();
    EXPECT_FALSE(Shown(ObjectsNames::UI_TutorialTemplate));
    // Closing the page does not forget it: the stored number stays at 3.
    EXPECT_EQ(Pref("Show_Tuto_GamePlay__0"), 3);
}

TEST_F(GameManagerAnswersTest, AMinigameActionKeepsItsRowAndAnUnknownKindOnlyWarns) {
    BuildGame(Rows(2));
    gm_->ExecuteAction("Minigame4Obj");
    ASSERT_TRUE(gm_->ActualMiniGame());
    EXPECT_EQ(gm_->ActualMiniGame()->Minigame(), "Game02_4Obj");

    gm_->ExecuteAction("MinigameOdd");
    Settle();
    EXPECT_TRUE(Log().Contains("No hay minijuego con el ID MinigameOdd"));
    // The popup of the first minigame is still open, so it is the only one expected; the unknown
    // kind has added nothing and closed nothing.
    EXPECT_EQ(ShownPopUps(), std::set<std::string>{"UI_Minigame02X4Object"});
    EXPECT_EQ(reports_["minigame MinigameOdd"], 0);

    // A row without a kind opens nothing and says nothing.
    Log().Clear();
    gm_->ExecuteAction("MinigameNone");
    EXPECT_EQ(gm_->ActualMiniGame()->Actionid(), "MinigameNone");
    EXPECT_FALSE(Log().Contains("No hay minijuego con el ID MinigameNone"));
}

TEST_F(GameManagerAnswersTest, ActionsWithoutTheirPopUpOpenNothingAndHoldNothing) {
    BuildGame(Rows(5, "Show_win"));
    // A popup reference that is null stands for one that was not set up in the scene.
    gm_->showWin = nullptr;
    gm_->showUINoMoreLives = nullptr;
    ASSERT_TRUE(gm_->GetActualLevel());
    gm_->ExecuteAction("Show_win");
    EXPECT_FALSE(gm_->WaitUntilActionFinish()) << "the next level would wait for good";

    // With no lives left losing would open the no-more-lives popup. Its absence must not stop the
    // rest: the lost level is still reported.
    gm_->lives->SetQuantity(0);
    World().Prefs().SetInt("AL", 5);
    gm_->Lose();
    Settle();
    EXPECT_TRUE(ShownPopUps().empty());
    EXPECT_EQ(reports_["fail level"], 1);
}

TEST_F(GameManagerAnswersTest, RemoteSettingsSwitchTheRateAndSharePopUps) {
    BuildGame(Rows(1));
    // Any value other than 0 would do; it shows that an absent setting overwrites the old value
    // and does not leave it.
    gm_->mustShowRateDialogDefault = 7;
    gm_->HandleRemoteUpdate();
    EXPECT_EQ(gm_->mustShowRateDialogDefault, 0) << "absent settings read as 0";
    EXPECT_EQ(gm_->mustShowShareFriendDialogDefault, 0);
    SetSetting("RateD", 1);
    SetSetting("ShareFriend", 2);  // the registry passes the notification on
    EXPECT_EQ(gm_->mustShowRateDialogDefault, 1);
    EXPECT_EQ(gm_->mustShowShareFriendDialogDefault, 2);
}

// The next level.

TEST_F(GameManagerAnswersTest, AWaitingActionHoldsTheNextLevelUntilItsPopUpCloses) {
    struct Case {
        const char* actionwin;
        bool isPowerUp;
        // Popup that holds the next level, or none when the win action opens nothing and the level
        // changes by itself.
        std::optional<ObjectsNames> waitsFor;
    };
    const Case cases[] = {
        {"Show_win", false, ObjectsNames::UI_PopUpWin},
        {"Show_win", true, std::nullopt},     // won with a star
        {"Show_share", false, std::nullopt},  // "ShareFriend" is 0
        {"Show_prize", true, ObjectsNames::UI_Surprise},
        {"", false, std::nullopt},
        {"Show_roulette", false, ObjectsNames::UI_Roulette},
    };
    std::vector<Cells> rows;
    // One row per case in the same order, so case 0 is played as level 1 and the loop goes through
    // the table by answering alone.
    for (const Case& c : cases) rows.push_back(Row("kid", c.actionwin));
    // The step past the last case stays in the table (past it the end of the game would open).
    rows.push_back(rows.back());
    BuildGame(rows);
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level
    ASSERT_EQ(VFTGameManager::ActualLevel(), 1);

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.actionwin) + (c.isPowerUp ? " with a star" : ""));
        const int level = VFTGameManager::ActualLevel();
        // Set by hand so that the test can see it cleared: it must stay true while the popup is
        // open and drop to false once the next level is filled.
        screen_->SetTransitionUntilNextLevel(true);
        gm_->CorrectAnswer(*screen_, c.isPowerUp);
        if (c.waitsFor) {
            Runtime().AdvanceGameTime(3.0);
            EXPECT_TRUE(Shown(*c.waitsFor));
            EXPECT_EQ(VFTGameManager::ActualLevel(), level) << "held while the popup is open";
            EXPECT_TRUE(screen_->TransitionUntilNextLevel());
            // Deactivating the popup is what closes it and releases the next level; nothing else
            // in the loop tells the manager to go on.
            registry_->GetUI(*c.waitsFor)->SetActive(false);
        }
        Step(3);
        EXPECT_EQ(VFTGameManager::ActualLevel(), level + 1);
        EXPECT_FALSE(screen_->TransitionUntilNextLevel());
        ASSERT_TRUE(screen_->LevelData());
        // Levels count from 1 and cases from 0, so cases[level] is the row of the next level.
        // After the sixth and last case level is 6, and the index is held at 5, which matches the
        // copied last row.
        EXPECT_EQ(screen_->LevelData()->Actionwin(),
                  cases[std::min<std::size_t>(level, std::size(cases) - 1)].actionwin);
        Runtime().AdvanceGameTime(0.5);  // the animation goes back to its start
        EXPECT_TRUE(ShownPopUps().empty());
    }
}

/// Stories for the objects of the levels "o-<film>" named here.
std::shared_ptr<const LevelStories> Stories(const std::vector<std::string>& films) {
    std::vector<Cells> rows;
    for (const auto& film : films)
        rows.push_back({{"objectimageid", "o-" + film}, {"filmid", film}, {"year", "1995"},
                        {"es", "Lo lleva el niño."}, {"en", "The kid carries it."}});
    return core_testing::Table<LevelStories>(rows);
}

/// A level of the film "kid" whose object has no story.
Cells Untold(const std::string& actionwin) {
    // Only the picture is changed, because stories are found by picture; the film stays one that
    // does have a story in the table, so a lookup by film would be noticed.
    Cells row = Row("kid", actionwin);
    row["objectimageid"] = "o-untold";
    return row;
}

TEST_F(GameManagerAnswersTest, TheStoryCardFollowsWhatTheWinActionOpenedAndHoldsTheNextLevel) {
    struct Case {
        const char* name;
        Cells row;
        std::vector<ObjectsNames> shownInTurn;  ///< each closed in turn before the next level
    };
    // The second row is of another film, so a card that kept showing the first story would fail.
    // The two rows without a story come one after the other to check that the missing story is
    // logged just once.
    const Case cases[] = {
        {"after the win popup", Row("kid", "Show_win"), {ObjectsNames::UI_PopUpWin, ObjectsNames::UI_LevelStory}},
        {"alone", Row("adult"), {ObjectsNames::UI_LevelStory}},
        {"without a story", Untold("Show_win"), {ObjectsNames::UI_PopUpWin}},
        {"without a story again", Untold(""), {}},
    };
    std::vector<Cells> rows;
    for (const Case& c : cases) rows.push_back(c.row);
    rows.push_back(Row("kid"));  // the step past the last case stays in the table
    pictures_.names = {"o-kid", "o-adult", "o-untold"};
    BuildGame(rows);
    gm_->levelStories = Stories({"kid", "adult"});
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int level = VFTGameManager::ActualLevel();
        gm_->CorrectAnswer(*screen_, false);
        // Each popup must be closed before the following one may open: for the first case the win
        // popup stands alone, then the story card, and only then comes level 2. An empty list goes
        // straight to the next level.
        for (ObjectsNames popUp : c.shownInTurn) {
            Runtime().AdvanceGameTime(1.0);
            EXPECT_EQ(ShownPopUps(), std::set<std::string>{ToString(popUp)}) << "one popup at a time";
            EXPECT_EQ(VFTGameManager::ActualLevel(), level) << "held while " << ToString(popUp) << " is open";
            if (popUp == ObjectsNames::UI_LevelStory) {
                ASSERT_TRUE(gm_->LevelStoryShown());
                EXPECT_EQ(gm_->LevelStoryShown()->Filmid(), c.row.at("filmid"));
            }
            registry_->GetUI(popUp)->SetActive(false);
        }
        Runtime().AdvanceGameTime(1.0);
        EXPECT_EQ(VFTGameManager::ActualLevel(), level + 1);
        EXPECT_TRUE(ShownPopUps().empty());
    }
    EXPECT_EQ(Log().Count("No story for the level of o-untold; no story card is shown"), 1) << "logged once";
}

TEST_F(GameManagerAnswersTest, TheStoryCardShowsInTheEndlessModeAndNeverInAChallenge) {
    pictures_.names = {"o-kid"};
    BuildGame(Rows(3));
    gm_->levelStories = Stories({"kid"});
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);
    ASSERT_TRUE(screen_->LevelData());
    CloseAll();  // the endless level's minigame
    gm_->CorrectAnswer(*screen_, false);
    Runtime().AdvanceGameTime(1.0);
    EXPECT_EQ(ShownPopUps(), std::set<std::string>{"UI_LevelStory"});
    CloseAll();
    Runtime().AdvanceGameTime(1.0);
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);

    // A challenge runs against its clock: no card holds it up.
    auto levels = ChallengeLevels(3);
    // The levels get a picture that has a story, so a card that stays away is due to the mode and
    // not to a missing story.
    for (auto& level : levels) level.SetObjectimageid("o-kid");
    gm_->SetActualChallengeFilmLevelsGamePlay(levels);
    // The screen still shows the endless level, so it is filled again with the first challenge
    // level before that is answered.
    screen_->FillActualLevel();
    CloseAll();
    gm_->CorrectAnswer(*screen_, false);
    Runtime().AdvanceGameTime(1.0);
    EXPECT_TRUE(ShownPopUps().empty());
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);
}

TEST_F(GameManagerAnswersTest, TheWaitEndsWithTheLevelScreen) {
    BuildGame(Rows(3, "Show_win"));
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level
    gm_->CorrectAnswer(*screen_, false);
    Settle();
    ASSERT_TRUE(Shown(ObjectsNames::UI_PopUpWin));
    // The screen goes before the popup is closed. In the other order the closed popup would
    // release the next level while the screen is still there to take it.
    screen_->Owner().SetActive(false);
    registry_->GetUI(ObjectsNames::UI_PopUpWin)->SetActive(false);
    Runtime().AdvanceGameTime(1.0);
    EXPECT_EQ(VFTGameManager::ActualLevel(), 1);
    EXPECT_FALSE(nextLevelAnimation_->IsTriggerSet("next"));
}

TEST_F(GameManagerAnswersTest, TheLevelScreenIsFoundByTheAnimationStateWhenNotSet) {
    BuildGame(Rows(3));
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level
    screen_->AnimateToNextLevel();
    Step(2);
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);

    // With the screen gone the state reports it and nothing advances.
    auto& other = World().Scenes().ActiveScene().CreateObject("Other").AddComponent<engine::Animator>();
    // A second animator with the same hook enters its state while no level screen is active, so
    // the hook finds nothing to fill and has to leave the level alone.
    other.AddState("Idle", 1.0f);
    other.AddStateHook("Idle", std::make_unique<VFTNextLevelIn>());
    screen_->Owner().SetActive(false);
    other.Play("Idle");
    EXPECT_TRUE(Log().Contains("There is no level screen to fill in state Idle of Other"));
    EXPECT_EQ(VFTGameManager::ActualLevel(), 2);
}

TEST_F(GameManagerAnswersTest, AStartActionRunsWhenTheLevelIsFilled) {
    Cells second = Row("kid");
    // Only the second row has a start action, so the popup and its report can come only from
    // filling level 2.
    second["actioninit"] = "MinigameGif";
    BuildGame({Row("kid"), second});
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level
    screen_->FillNextLevel();
    Settle();
    EXPECT_EQ(ShownPopUps(), std::set<std::string>{"UI_Minigame01Gif"});
    EXPECT_EQ(reports_["minigame MinigameGif"], 1);
}

TEST_F(GameManagerAnswersTest, ATimedActionWaitsForTheScreenToBeUsable) {
    Cells row = Row("kid");
    row["timedaction"] = "Show_Tuto_Star__2";
    row["timeforaction"] = "2";
    BuildGame({row});
    auto& group = screen_->Owner().AddComponent<engine::CanvasGroup>();
    // While the screen cannot be used the action is held back, even after its 2 seconds have long
    // passed: 4 seconds go by and no page is stored.
    group.SetInteractable(false);
    screen_->canvasGroupUIGamePlay = &group;
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level
    Runtime().AdvanceGameTime(4.0);
    EXPECT_EQ(Pref("Show_Tuto_GamePlay__0"), -1);
    group.SetInteractable(true);
    // 1.1 seconds is less than the row's 2, so the action must run soon after the screen becomes
    // usable and not start its full wait again.
    Runtime().AdvanceGameTime(1.1);
    EXPECT_EQ(Pref("Show_Tuto_GamePlay__0"), 2);
}

// Popups.

TEST_F(GameManagerAnswersTest, EachPopUpSceneIsLoadedOnceAndItsPopUpsReused) {
    BuildGame(Rows(6, "Show_win"));
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level
    engine::SceneObject* first = nullptr;
    for (int level = 1; level <= 3; ++level) {
        gm_->CorrectAnswer(*screen_, false);
        Settle();
        ASSERT_TRUE(Shown(ObjectsNames::UI_PopUpWin));
        // The object from the first win is kept and compared at each level; a popup built anew
        // would have another address.
        if (!first) first = registry_->GetUI(ObjectsNames::UI_PopUpWin);
        EXPECT_EQ(registry_->GetUI(ObjectsNames::UI_PopUpWin), first);
        first->SetActive(false);
        Runtime().AdvanceGameTime(0.5);
        EXPECT_EQ(VFTGameManager::ActualLevel(), level + 1);
    }
    gm_->ExecuteAction("Show_share");  // off: "ShareFriend" is 0
    gm_->ExecuteAction("Show_rate");   // off: "RateD" is 0
    gm_->ExecuteAction("Show_End_Game");
    Settle();
    EXPECT_EQ(Builds(ScenesName::ScenePopUps), 1) << "win and end-of-game popups share one scene";
    // No surprise was asked for, so its scene must not have been loaded in advance.
    EXPECT_EQ(Builds(ScenesName::SceneSurprise), 0);
}

// The end of a challenge.

TEST_F(GameManagerAnswersTest, TheStepPastAChallengesLastLevelCreditsThePrizeAndEndsIt) {
    BuildGame(Rows(10));
    World().Prefs().SetInt("AL", 7);
    auto challenge = std::make_shared<ScriptedChallenge>();
    gm_->actualChallengeRow = challenge;
    // The prize is refused as a whole and not cut down to the limit, so the glasses stay at 0 and
    // do not become 3.
    gm_->glasses->maxQuantity = 3;  // refuses a prize of 4
    gm_->SetActualChallengeFilmLevelsGamePlay(ChallengeLevels(2, "Show_win"));
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level

    // The second answer steps past level 2 of 2, and that step is what credits the prize and
    // leaves the challenge.
    for (int level = 1; level <= 2; ++level) {
        ASSERT_EQ(VFTGameManager::GetGameMode(), GameMode::ChallengeMode);
        EXPECT_EQ(VFTGameManager::ActualLevel(), level);
        gm_->CorrectAnswer(*screen_, false);  // "Show_win" is not run in a challenge
        Runtime().AdvanceGameTime(0.5);
    }
    Settle();
    EXPECT_EQ(ShownPopUps(), std::set<std::string>{"UI_ChallengePrize"});
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
    EXPECT_EQ(Pref("ALCha"), 0);
    EXPECT_EQ(Pref("AL"), 7) << "the normal level is untouched";
    EXPECT_EQ(Lives(), 5.0f);
    EXPECT_EQ(gm_->starts->GetQuantity(), 1.0f);
    EXPECT_EQ(gm_->help->GetQuantity(), 3.0f);
    EXPECT_EQ(gm_->glasses->GetQuantity(), 0.0f);
    EXPECT_EQ(challenge->timeUps, 1);
    EXPECT_EQ(reports_["challenge complete"], 1);
    ASSERT_TRUE(screen_->LevelData()) << "the last challenge level stays on screen";
}

TEST_F(GameManagerAnswersTest, ALostChallengeEndsItsTimerOnlyWithoutAttemptsLeft) {
    BuildGame(Rows(2));
    // Attempts left after a loss. At 0 or below the challenge is over and its timer is ended once;
    // at 1 or 3 it can be tried again and the timer goes on.
    const int repeats[] = {-1, 0, 1, 3};
    for (int repeatFail : repeats) {
        SCOPED_TRACE(repeatFail);
        auto challenge = std::make_shared<ScriptedChallenge>();
        challenge->repeatFail = repeatFail;
        gm_->actualChallengeRow = challenge;
        gm_->SetActualChallengeFilmLevelsGamePlay(ChallengeLevels(3));
        // One step first, so that a stored level of 0 afterwards shows the reset and not an
        // untouched start.
        gm_->GetNextLevel();
        gm_->LoseChallengeResetVariables();
        EXPECT_EQ(challenge->timeUps, repeatFail <= 0 ? 1 : 0);
        EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
        EXPECT_EQ(Pref("ALCha"), 0);
    }
    // Without a challenge row only the mode is reset.
    gm_->actualChallengeRow = nullptr;
    gm_->SetActualChallengeFilmLevelsGamePlay(ChallengeLevels(1));
    gm_->LoseChallengeResetVariables();
    // Without a challenge row there is no prize to read, so nothing is credited and the lives stay
    // at 3.
    gm_->AddChallengePrizeToData();
    EXPECT_EQ(VFTGameManager::GetGameMode(), GameMode::NormalMode);
    EXPECT_EQ(Lives(), 3.0f);
}

// Surprises.

TEST_F(GameManagerAnswersTest, TheSurpriseBarFillsUpToEachPrizeLevel) {
    std::vector<Cells> rows = Rows(12);
    rows[4]["actionwin"] = "Show_prize";  // level 5
    rows[9]["actionwin"] = "Show_prize";  // level 10
    BuildGame(rows);
    int starts = 0, completions = 0;
    surprise_->onStartCheck.Add([&] { ++starts; });
    surprise_->onCompletion.Add([&] { ++completions; });
    gm_->showPrize = nullptr;  // the prize popup would hold each prize level

    struct Expect {
        int level;
        float fraction;
        int starts, completions;
    };
    // The first stretch runs from level 1 to the prize at 5, so level 2 gives (2 - 1) / 4 = 0.25.
    // The next starts afresh at 6 and ends at 10, so level 7 gives (7 - 6) / 4 = 0.25. Starts
    // count stretches begun and completions prizes reached, each once, although the levels in
    // between are filled too.
    const Expect expected[] = {{1, 0.0f, 1, 0}, {2, 0.25f, 1, 0}, {3, 0.5f, 1, 0},  {4, 0.75f, 1, 0}, {5, 1.0f, 1, 1},
                               {6, 0.0f, 2, 1}, {7, 0.25f, 2, 1}, {10, 1.0f, 2, 2}, {11, 0.0f, 3, 2}};
    Runtime().AdvanceRealTime(VFTFillLevelInfo::INIT_WAIT_SECONDS);  // the screen fills its first level
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.level);
        while (VFTGameManager::ActualLevel() < e.level) screen_->FillNextLevel();
        EXPECT_FLOAT_EQ(bar_->Value(), e.fraction);
        EXPECT_EQ(surprise_->ActualLevel(), e.level);
        EXPECT_EQ(starts, e.starts);
        EXPECT_EQ(completions, e.completions);
    }
    // Past the last prize the table ends before any prize: no next surprise, an empty bar.
    EXPECT_EQ(gm_->NextSurpriseLevel(), -1);
    EXPECT_EQ(gm_->DistanceBetweenSurprises(), 2);
}

TEST_F(GameManagerAnswersTest, ABarMeasuredAfterARestartShowsWhereTheLevelStands) {
    std::vector<Cells> rows = Rows(8);
    rows[4]["actionwin"] = "Show_prize";  // level 5
    rows[7]["actionwin"] = "Show_prize";  // level 8
    BuildGame(rows);
    int completions = 0;
    surprise_->onCompletion.Add([&] { ++completions; });
    struct Restart {
        int level;
        float fraction;
        int completions;
    };
    // The bar is worked out from the table alone, without having passed the earlier levels: level
    // 3 lies halfway from 1 to 5, and level 7 halfway from 6 to 8. The completions add up over the
    // loop, one for each prize level landed on.
    const Restart restarts[] = {{1, 0.0f, 0}, {3, 0.5f, 0}, {5, 1.0f, 1}, {6, 0.0f, 1}, {7, 0.5f, 1}, {8, 1.0f, 2}};
    for (const Restart& r : restarts) {
        SCOPED_TRACE(r.level);
        World().Prefs().SetInt("AL", r.level);
        // Without this the bar would go on measuring with the stretch remembered from the level
        // before.
        surprise_->ResetChallenge();  // a new game measures afresh
        EXPECT_FLOAT_EQ(surprise_->CheckSurprisePerone(), r.fraction);
        EXPECT_EQ(completions, r.completions);
    }
    // No reset here: having reached the prize at level 8 is enough to make the next check measure
    // again, and the stretch from 6 to 8 is 2 long.
    World().Prefs().SetInt("AL", 6);
    EXPECT_FLOAT_EQ(surprise_->CheckSurprisePerone(), 0.0f) << "measured again after the prize";
    EXPECT_EQ(surprise_->SurpriseDistance(), 2);
}

TEST_F(GameManagerAnswersTest, TheSurpriseBarIsMeasuredAgainWhenTheModeChanges) {
    std::vector<Cells> rows = Rows(6);
    rows[4]["actionwin"] = "Show_prize";  // level 5
    pictures_.names = {"o-kid"};
    BuildGame(rows);
    int completions = 0;
    surprise_->onCompletion.Add([&] { ++completions; });
    World().Prefs().SetInt("AL", 3);
    EXPECT_FLOAT_EQ(surprise_->CheckSurprisePerone(), 0.5f);

    // The mode changes without a reset of the bar, so the bar itself has to notice that its
    // remembered stretch belongs to another mode, here and again on the way back.
    VFTGameManager::SetGameMode(GameMode::InfiniteMode);
    gm_->GetNextLevel();
    EXPECT_NEAR(surprise_->CheckSurprisePerone(), -0.0001f, 1e-7f);
    gm_->GetNextLevel();
    EXPECT_NEAR(surprise_->CheckSurprisePerone(), 0.0f, 1e-7f);

    VFTGameManager::SetGameMode(GameMode::NormalMode);
    EXPECT_FLOAT_EQ(surprise_->CheckSurprisePerone(), 0.5f);
    World().Prefs().SetInt("AL", 5);
    EXPECT_FLOAT_EQ(surprise_->CheckSurprisePerone(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(GameManagerAnswersTest, TheSurpriseBarInAChallengeAndInTheEndlessModes) {
    pictures_.names = {"o-kid"};
    BuildGame(Rows(3));
    gm_->SetActualChallengeFilmLevelsGamePlay(ChallengeLevels(4));
    surprise_->ResetChallenge();
    // A challenge fills the bar by levels reached out of its own count: after the first step 1 / 4
    // = 0.25, after the fourth 4 / 4 = 1.
    const float challengeFractions[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (float fraction : challengeFractions) {
        gm_->GetNextLevel();
        EXPECT_FLOAT_EQ(surprise_->CheckSurprisePerone(), fraction);
    }

    for (GameMode mode : {GameMode::InfiniteMode, GameMode::ChildMode}) {
        SCOPED_TRACE(std::string(GameModeName(mode)));
        gm_->ResetChallengeVariables();
        VFTGameManager::SetGameMode(mode);
        surprise_->ResetChallenge();
        // The stretch is 10000 levels long and ends one level past its length: never reached.
        const float fractions[] = {-0.0001f, 0.0f, 0.0001f};
        for (float fraction : fractions) {
            gm_->GetNextLevel();
            // The tolerance is a thousandth of one level's step, so being off by a single level
            // still fails.
            EXPECT_NEAR(surprise_->CheckSurprisePerone(), fraction, 1e-7f);
        }
        EXPECT_EQ(gm_->NextSurpriseLevel(), 3 + 10001);
    }
}

}  // namespace

namespace {

TEST_F(GameManagerAnswersTest, TheRemoteSwitchesReadTheClassWideLevelAndModeWhateverTheGameManagers) {
    SetSwitches(1, VFQABTesting::SHOW_MINIGAMES_INFINITE_ONLY);
    BuildGame(Rows(2));
    // The game starts in the normal mode, where the endless-only switch keeps minigames off; the
    // child mode counts as endless for it.
    EXPECT_FALSE(VFQABTesting::ShowMinigames());
    VFTGameManager::SetGameMode(GameMode::ChildMode);
    EXPECT_TRUE(VFQABTesting::ShowMinigames());
    World().Prefs().SetInt("AL", 40);
    // The normal level 40 is past the banner level 30, although the mode is now the child mode and
    // its own level is far lower.
    RemoteConfigService::Of(World()).SetDefaults({{VFQABTesting::SHOW_BANNER_LEVEL, std::int64_t{30}}});
    EXPECT_TRUE(VFQABTesting::ShowBannerLevel()) << "the normal level counts in every mode";

    // A newer game manager, then the older one gone: the switches still read the level and mode.
    World().Scenes().ActiveScene().CreateObject("NewerManager").AddComponent<VFTGameManager>();
    // The older manager goes only after the newer one exists, so neither a lost manager nor a
    // second one may change what the switches read.
    World().Destroy(gm_->Owner());
    Step();
    EXPECT_TRUE(VFQABTesting::ShowBannerLevel());
    SetSwitches(1, VFQABTesting::SHOW_MINIGAMES_INFINITE_ONLY);
    EXPECT_TRUE(VFQABTesting::ShowMinigames()) << "still in the child mode";
}

}  // namespace
