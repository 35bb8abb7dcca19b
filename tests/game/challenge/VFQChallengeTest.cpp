/*
 * Drives the menu's challenge panel through waiting, opening, running out and moving on to the
 * next row, and checks its face, its timers and the preferences it leaves behind. A test builds
 * the scene, hands over a catalogue with SetCsv, then moves time or forces a timer's end and steps
 * the world so that the panel can react. The preferences carry the state between challenges and
 * outlive the panel, so values a test wants in place at the start have to be stored before the
 * call that reads them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/challenge/ChallengeMenuUpdater.h"
#include "game/challenge/VFQChallenge.h"
#include "game/rewards/DataTimer.h"
#include "tests/game/challenge/ChallengeFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using Challenge::ChallengeRow;
using Challenge::VFQChallenge;
using challenge_testing::Catalogue;
using challenge_testing::Row;
using R = ChallengeRow;

/// Counts what the panel tells the menu's button.
class CountingUpdater : public engine::Component, public Challenge::ChallengeMenuUpdater {
public:
    void UpdateMainMenuUI(const ChallengeRow& row) override { shown.push_back(row.challengeID); }
    void UpdateBackgroundAlpha() override { ++alphaUpdates; }
    std::vector<std::string> shown;
    int alphaUpdates = 0;
};

/// The menu's panel as the scene authors it: two timers, the locked label, the whole panel, and
/// the ends of the two timers wired to the ends of the wait and of the open challenge.
class VFQChallengeTest : public testing_support::WorldTest {
protected:
    // A level stored before the call is kept, which lets a test start below a row's minimum. The
    // fields are filled in inside the scene callback, so the panel is fully wired before the first
    // step runs.
    void Build(bool initInStart = false) {
        if (!World().Prefs().HasKey("AL")) World().Prefs().SetInt("AL", 1);  // the catalogue's rows open at 1
        LoadScene("Menu", [&](engine::Scene& scene) {
            auto& holder = scene.CreateObject("Challenge");
            parent_ = &scene.CreateObject("Panel");
            auto& left = parent_->AddChild("TimeLeft").AddComponent<UITimer>();
            auto& wait = parent_->AddChild("Wait").AddComponent<UITimer>();
            locked_ = &parent_->AddChild("Locked");
            updater_ = &parent_->AddComponent<CountingUpdater>();
            panel_ = &holder.AddComponent<VFQChallenge>();
            panel_->initInStart = initInStart;
            panel_->timerTimeLeft = &left;
            panel_->timerWaitForNextChallenge = &wait;
            panel_->lockedByLevel = locked_;
            panel_->parent = parent_;
            panel_->uiUpdater = updater_;
            left.timeOver.Add([this] { panel_->StartWaiting(); });
            wait.timeOver.Add([this] { panel_->StopWaiting(); });
        });
        Step();
    }
    std::string Current() { return panel_->ActualChallenge() ? panel_->ActualChallenge()->challengeID : ""; }
    // The default of -99 marks a missing key and cannot be mistaken for the values -2 to 2 that
    // the tests compare with.
    int Pref(const std::string& key) { return World().Prefs().GetInt(key, -99); }
    // Moves the wall clock, which the challenge timers follow, and not the game time. The steps
    // afterwards give the timer a chance to end and the panel a chance to answer.
    void Wait(double seconds) {
        Runtime().WallClock().AdvanceSeconds(seconds);
        Step(2);
    }

    VFQChallenge* panel_ = nullptr;
    engine::SceneObject* parent_ = nullptr;
    engine::SceneObject* locked_ = nullptr;
    CountingUpdater* updater_ = nullptr;
};

TEST_F(VFQChallengeTest, AChallengeWaitsOpensRunsOutAndTheNextOneWaits) {
    Build();
    // Fresh install: waiting. A negative wait opens it a second later the first time.
    panel_->SetCsv(Catalogue({Row("a", {{R::INDEX_HOURS_WAIT_FOR_NEXT, "-3"}, {R::INDEX_HOURS_LEFT, "5"},
                                        {R::INDEX_SHOW_TIMES, "-1"}}),
                              Row("b", {{R::INDEX_HOURS_WAIT_FOR_NEXT, "2"}})}));
    EXPECT_EQ(Current(), "a");
    EXPECT_EQ(panel_->Face(), VFQChallenge::ACTIVATE_TIMER_WAIT);
    EXPECT_TRUE(panel_->timerWaitForNextChallenge->Owner().ActiveSelf());
    EXPECT_FALSE(panel_->timerTimeLeft->Owner().ActiveSelf());
    EXPECT_EQ(panel_->timerWaitForNextChallenge->TimerKey(), "anextCT");
    // The wait of -3 hours is not taken as it stands: the timer is set to one second, so the
    // challenge opens just after the menu appears.
    EXPECT_NEAR(panel_->timerWaitForNextChallenge->SecondsLeft(), 1.0, 0.01);

    Wait(1.5);
    EXPECT_EQ(Current(), "a");
    EXPECT_EQ(panel_->Face(), VFQChallenge::ACTIVATE_TIMER_LEFT);
    // 0 while the challenge is open; it reads 1 below, once the next row is waiting.
    EXPECT_EQ(Pref("WNCID"), 0);
    // The count goes down by one at each opening: -1 becomes -2 here, and the dated row further
    // down goes from 1 to 0.
    EXPECT_EQ(Pref("aSHOWTC"), -2) << "opened once";
    EXPECT_EQ(panel_->timerTimeLeft->TimerKey(), "a");
    EXPECT_NEAR(panel_->timerTimeLeft->SecondsLeft(), 5 * 3600.0, 1.0);
    // The value 0 differs from the 2 expected later, so the check there can pass only if the panel
    // really wrote the key.
    World().Prefs().SetInt("aRFC", 0);  // attempts used meanwhile

    // The game manager ends it (won, or lost for good): the panel sees it when it next looks.
    DataTimer().ForceTimeUp("a");
    Step(2);
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(Pref("ChallengeIndex"), 1);
    EXPECT_EQ(Pref("WNCID"), 1);
    EXPECT_EQ(Pref("aRFC"), 2) << "its attempts are back for its next turn";
    EXPECT_EQ(panel_->Face(), VFQChallenge::ACTIVATE_TIMER_WAIT);
    EXPECT_NEAR(panel_->timerWaitForNextChallenge->SecondsLeft(), 2 * 3600.0, 1.0);
    EXPECT_EQ(updater_->shown.back(), "b");
}

TEST_F(VFQChallengeTest, ThePanelIsLockedBelowItsLevelAndHiddenWithoutAChallenge) {
    World().Prefs().SetInt("AL", 3);
    Build();
    // The row asks for level 5 and the stored level is 3, so the panel shows the locked label in
    // place of a timer.
    panel_->SetCsv(Row("a", {{R::INDEX_MIN_LEVEL_TO_ACTIVATE, "5"}}));
    EXPECT_EQ(panel_->Face(), VFQChallenge::ACTIVATE_LOCKED_LEVEL);
    EXPECT_TRUE(locked_->ActiveSelf());
    EXPECT_FALSE(panel_->timerWaitForNextChallenge->Owner().ActiveSelf());
    EXPECT_TRUE(parent_->ActiveSelf());

    panel_->ResetVariablesForNextChallenge();  // "a" has ended
    // Zero showings leave the row unable to open, and it is the sole row, so the whole panel is
    // hidden.
    panel_->SetCsv(Row("z", {{R::INDEX_SHOW_TIMES, "0"}}));
    EXPECT_FALSE(parent_->ActiveSelf()) << "no challenge can open";
    EXPECT_EQ(Current(), "a") << "the last challenge is kept";
    panel_->ClearCsv();
    EXPECT_FALSE(parent_->ActiveSelf());
}

TEST_F(VFQChallengeTest, TheCatalogueIsKeptForTheNextStart) {
    Build();
    const std::string text = Row("a", {{R::INDEX_HOURS_WAIT_FOR_NEXT, "4"}});
    panel_->SetCsv(text);
    EXPECT_EQ(World().Prefs().GetString("ChallengeIndexCSVCHA"), text);
    // The number of updates sent to the button stands as the witness: a second SetCsv that did any
    // work would raise it.
    const auto shown = updater_->shown.size();
    panel_->SetCsv(text);
    EXPECT_EQ(updater_->shown.size(), shown) << "the text already held changes nothing";

    // Both objects go, and the step lets the destruction take effect before a new panel is built.
    // The preferences stay. No SetCsv follows, so "a" can come only from the stored text.
    World().Destroy(panel_->Owner());
    World().Destroy(*parent_);
    Step();
    Build(/*initInStart=*/true);
    EXPECT_EQ(Current(), "a");
    EXPECT_TRUE(parent_->ActiveSelf());
}

TEST_F(VFQChallengeTest, ARowPassedOverHasItsAttemptsResetASecondLater) {
    Build();
    // Rows count from 0, so the rotation stands at "b", whose -1 marks its attempts as used up.
    // The panel passes it over and settles on "c", index 2.
    World().Prefs().SetInt("ChallengeIndex", 1);
    World().Prefs().SetInt("bRFC", -1);
    panel_->SetCsv(Catalogue({Row("a"), Row("b"), Row("c")}));
    EXPECT_EQ(Current(), "c");
    EXPECT_EQ(Pref("ChallengeIndex"), 2);
    EXPECT_EQ(Pref("bRFC"), -1);
    // Just past the one-second delay, in game time this time. The check before it shows that the
    // reset does not happen at once.
    Runtime().AdvanceGameTime(1.1);
    EXPECT_EQ(Pref("bRFC"), 2);
}

}  // namespace

namespace {

TEST_F(VFQChallengeTest, AChallengeEndedWhileThePanelWasAwayIsFollowedByTheNextOnesWait) {
    Build();
    // A dated challenge open now, shown once, takes the place of the rotation.
    panel_->SetCsv(Catalogue({Row("a", {{R::INDEX_HOURS_WAIT_FOR_NEXT, "3"}}),
                              Row("b", {{R::INDEX_HOURS_WAIT_FOR_NEXT, "3"}}),
                              Row("xmas", {{R::INDEX_DATE_ON, "2026-12-20"}, {R::INDEX_DATE_OFF, "2027-01-06"},
                                           {R::INDEX_SHOW_TIMES, "1"}})}));
    // The dated row wins only while the test's clock falls between its two dates; moving the
    // fixture's start time outside them would break this test.
    EXPECT_EQ(Current(), "xmas");
    Step(2);  // its wait of 0 hours is over at once
    ASSERT_EQ(panel_->Face(), VFQChallenge::ACTIVATE_TIMER_LEFT);
    EXPECT_EQ(Pref("xmasSHOWTC"), 0);

    // Played and won while the menu is hidden: the game manager runs its time out.
    panel_->Owner().SetActive(false);
    parent_->SetActive(false);
    DataTimer().ForceTimeUp("xmas");
    Step();
    panel_->Owner().SetActive(true);
    Step(2);
    // The rotation goes on to index 1 and not back to "a" at index 0: the dated challenge has
    // taken up that turn.
    EXPECT_EQ(Current(), "b");
    EXPECT_EQ(Pref("ChallengeIndex"), 1);
    EXPECT_EQ(panel_->Face(), VFQChallenge::ACTIVATE_TIMER_WAIT) << "the next one waits; it does not open at once";
    EXPECT_NEAR(panel_->timerWaitForNextChallenge->SecondsLeft(), 3 * 3600.0, 1.0);
}

}  // namespace
