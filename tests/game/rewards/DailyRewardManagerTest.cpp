/*
 * Moves a wall clock by hand around a daily reward present and checks which day it shows, when a
 * claim counts and when a streak breaks. The fixture builds the present inactive, wires its two
 * timers and its label, and records what the two events report in shown_ and claimed_. A test sets
 * the clock, opens the present, perhaps claims, then moves the clock and opens it again. The
 * streak outlives an opening, so the order of these calls decides which day is expected next.
 */
#include <gtest/gtest.h>

#include "game/rewards/DailyRewardManager.h"
#include "tests/game/rewards/TimerTest.h"

namespace {

using engine::DateTime;
using rewards_test::TimerTest;

/// The present as the main menu authors it: two day-boundary timers, the day label, and the
/// values the animation was given.
class DailyRewardManagerTest : public TimerTest {
protected:
    DailyRewardManagerTest() {
        // Starting at 20:00 on 30 January leaves four hours to midnight and puts the month's end
        // one day away.
        SetClock(DateTime::FromParts(2026, 1, 30, 20, 0));
        present_ = &World().Scenes().ActiveScene().CreateObject("Present");
        // Inactive before its components are added, so the first opening finds the timers, label
        // and listeners already in place.
        present_->SetActive(false);
        manager_ = &present_->AddComponent<DailyRewardManager>();
        manager_->timeToWait = &Timer("dailyRewardWait", 86'400);
        manager_->timeUp = &Timer("dailyRewardUp", 2 * 86'400);
        manager_->actualDay = &present_->AddComponent<engine::Text>();
        manager_->onShown.Add([this](int value) { shown_.push_back(value); });
        manager_->onDayClaimed.Add([this](int day) { claimed_.push_back(day); });
    }

    UITimer& Timer(const std::string& key, int cap) {
        auto& timer = present_->AddComponent<UITimer>();
        timer.SetTimerKey(key);
        // Without the wait for a prize, a finished run can be followed by a new one although
        // PrizeGotten is not called here.
        timer.waitUntilPrizeEarned = false;
        timer.secondsMaxToWait = cap;
        return timer;
    }

    /// Opens the present (as the menu does when it shows it) and gives what it showed.
    int Open() {
        // Switching off first makes the next line a real activation even if the present is already
        // open. An opening that reported nothing would return the previous value, since shown_ is
        // not cleared.
        present_->SetActive(false);
        present_->SetActive(true);
        return shown_.empty() ? -1 : shown_.back();
    }
    void Close() { present_->SetActive(false); }
    void At(int year, int month, int day, int hour, int minute = 0) {
        SetClock(DateTime::FromParts(year, month, day, hour, minute));
    }

    engine::SceneObject* present_;
    DailyRewardManager* manager_;
    std::vector<int> shown_;
    std::vector<int> claimed_;
};

TEST_F(DailyRewardManagerTest, TheFirstDayStaysPendingUntilClaimedThenShowsTheCountdown) {
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(manager_->actualDay->GetText(), "1");
    EXPECT_EQ(Prefs().GetInt("PKDR1"), 1);
    EXPECT_EQ(Open(), 1) << "reopening before claiming shows the same day";
    manager_->ClaimDailyReward();
    EXPECT_EQ(claimed_, std::vector<int>{1});
    EXPECT_EQ(shown_.back(), DailyRewardManager::SHOW_TIMER);
    EXPECT_EQ(Open(), DailyRewardManager::SHOW_TIMER) << "after a claim, only the countdown until midnight";
    EXPECT_DOUBLE_EQ(manager_->timeToWait->SecondsLeft(), 4 * 3600.0);
    manager_->ClaimDailyReward();
    EXPECT_EQ(claimed_.size(), 1U) << "nothing pending, nothing claimed";
    EXPECT_EQ(manager_->Day(), 1);
}

TEST_F(DailyRewardManagerTest, AStreakAdvancesOncePerCalendarDayAcrossAMonthsEnd) {
    Open();
    manager_->ClaimDailyReward();
    At(2026, 1, 31, 0, 0);  // just past midnight
    EXPECT_EQ(Open(), 2);
    EXPECT_EQ(Open(), 2);
    manager_->ClaimDailyReward();
    At(2026, 1, 31, 23, 59);
    EXPECT_EQ(Open(), DailyRewardManager::SHOW_TIMER);
    // This is 47 hours 59 minutes after the claim for day 2, yet the streak holds, because
    // calendar days count and not elapsed hours.
    At(2026, 2, 1, 23, 59);  // the last minute of the next day still continues it
    EXPECT_EQ(Open(), 3);
    manager_->ClaimDailyReward();
    EXPECT_EQ(claimed_, (std::vector<int>{1, 2, 3}));
}

TEST_F(DailyRewardManagerTest, ADayWithoutAVisitBreaksTheStreak) {
    Open();
    manager_->ClaimDailyReward();
    At(2026, 1, 31, 10);
    EXPECT_EQ(Open(), 2);
    manager_->ClaimDailyReward();
    // Just 38 hours and a minute after the last claim, but a whole calendar day lies between, so
    // the streak starts over.
    At(2026, 2, 2, 0, 1);  // nobody came on 1 February
    EXPECT_EQ(Open(), 1);
    EXPECT_EQ(Prefs().GetInt("PKDR1"), 1);
    EXPECT_EQ(Open(), 1);
}

TEST_F(DailyRewardManagerTest, AVisitWithoutAClaimKeepsThePendingDayForTheNextDay) {
    Open();
    manager_->ClaimDailyReward();
    At(2026, 1, 31, 9);
    EXPECT_EQ(Open(), 2);
    Close();
    At(2026, 2, 1, 9);
    EXPECT_EQ(Open(), 2) << "counted but never claimed: still day 2";
    manager_->ClaimDailyReward();
    At(2026, 2, 2, 9);
    EXPECT_EQ(Open(), 3);
}

TEST_F(DailyRewardManagerTest, ASetBackClockStillOnlyShowsTheCountdownAndTheTimersCatchUp) {
    Open();
    manager_->ClaimDailyReward();
    At(2026, 1, 27, 12);  // three days back
    // The run still aims at the midnight that ends 30 January, which is 3.5 days or 302,400
    // seconds away, far above the one-day cap.
    EXPECT_GT(manager_->timeToWait->SecondsLeft(), 86'400) << "before the timers are renewed";
    EXPECT_EQ(Open(), DailyRewardManager::SHOW_TIMER);
    EXPECT_DOUBLE_EQ(manager_->timeToWait->SecondsLeft(), 12 * 3600.0) << "restarted to the next midnight";
    EXPECT_LE(manager_->timeUp->SecondsLeft(), 2 * 86'400.0);
    At(2026, 1, 28, 8);
    EXPECT_EQ(Open(), 2);
}

TEST_F(DailyRewardManagerTest, SecondsToADayBoundaryCountFromLocalMidnight) {
    At(2026, 12, 31, 18, 30);
    // The argument picks a midnight counted from the start of today: at 18:30, 1 is 5.5 hours
    // ahead, 2 is a day later, and 0 is this morning's, already 18.5 hours past and so negative.
    EXPECT_DOUBLE_EQ(manager_->CalculateSecondsLeft(1), 5.5 * 3600);
    EXPECT_DOUBLE_EQ(manager_->CalculateSecondsLeft(2), 29.5 * 3600);
    EXPECT_DOUBLE_EQ(manager_->CalculateSecondsLeft(0), -18.5 * 3600);
}

}  // namespace
