#include "game/rewards/DailyRewardManager.h"

#include "engine/core/World.h"
#include "engine/util/NumberText.h"

namespace {

double SecondsLeftOf(const engine::Handle<UITimer>& timer) { return timer ? timer->SecondsLeft() : 0.0; }

}  // namespace

int DailyRewardManager::Day() const { return GetWorld().Prefs().GetInt(drPrefK, 0); }

bool DailyRewardManager::DRAlreadyAddedToday() const { return GetWorld().Prefs().GetInt(drAlAdd, 0) == 1; }

void DailyRewardManager::DRAlreadyAddedTodaySet(bool value) { GetWorld().Prefs().SetInt(drAlAdd, value ? 1 : 0); }

double DailyRewardManager::CalculateSecondsLeft(int addDays) const {
    const engine::DateTime now = GetWorld().GetClock().Now();
    return now.SecondsUntil(now.Date().AddDays(addDays));
}

void DailyRewardManager::InitTimer(UITimer& timer, int addDays, bool forceInit) {
    timer.SetSecondsToWaitActual(static_cast<float>(static_cast<int>(CalculateSecondsLeft(addDays))));
    if (forceInit) {
        timer.InitTimer();
    } else {
        timer.InitTimerIfThereIsNoTime();
    }
}

void DailyRewardManager::ResetTimersIfThereIsNoTime() {
    if (UITimer* wait = timeToWait.Get()) InitTimer(*wait, 1, false);
    if (UITimer* up = timeUp.Get()) InitTimer(*up, 2, false);
}

void DailyRewardManager::ResetTimers() {
    if (UITimer* wait = timeToWait.Get()) InitTimer(*wait, 1, true);
    if (UITimer* up = timeUp.Get()) InitTimer(*up, 2, true);
}

void DailyRewardManager::Show(int animationValue, int day) {
    if (engine::Text* label = actualDay.Get()) label->SetText(engine::DecimalText(static_cast<double>(day)));
    if (AnimationModifyParameter* animation = animatorModifyParameter.Get()) animation->SetInt(animationValue);
    onShown.Invoke(animationValue);
}

bool DailyRewardManager::ClaimedUntilMidnight(const engine::PreferenceStore& prefs, const std::string& dayKey,
                                              const std::string& pendingKey, double timeToWaitSecondsLeft) {
    return prefs.GetInt(pendingKey, 0) != 1 && prefs.GetInt(dayKey, 0) > 0 && timeToWaitSecondsLeft > 0;
}

int DailyRewardManager::DayToShow(const engine::PreferenceStore& prefs, const std::string& dayKey,
                                  const std::string& pendingKey, double timeUpSecondsLeft) {
    if (!(timeUpSecondsLeft > 0)) return 1;
    const int shown = prefs.GetInt(dayKey, 0);
    const int day = prefs.GetInt(pendingKey, 0) == 1 ? shown : shown + 1;
    return day < 1 ? 1 : day;
}

void DailyRewardManager::ShowDailyReward() {
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    const int shownDay = Day();
    // Claimed since the last midnight: only the countdown, and the streak stays where it is.
    if (ClaimedUntilMidnight(prefs, drPrefK, drAlAdd, SecondsLeftOf(timeToWait))) {
        Show(SHOW_TIMER, shownDay);
        return;
    }
    const double upLeft = SecondsLeftOf(timeUp);
    const int day = DayToShow(prefs, drPrefK, drAlAdd, upLeft);
    if (upLeft > 0) {
        // Back before the streak broke: the day already counted, or the next one.
        prefs.SetInt(drPrefK, day);
        // A visit keeps the streak alive until the midnight after tomorrow, claimed or not.
        if (UITimer* up = timeUp.Get()) InitTimer(*up, 2, true);
    } else {
        // First visit, or a day without a visit: the streak starts again, and today's present
        // stays pending until it is claimed.
        ResetTimers();
        prefs.SetInt(drPrefK, 1);
    }
    DRAlreadyAddedTodaySet(true);
    Show(day, day);
}

void DailyRewardManager::ClaimDailyReward() {
    if (!DRAlreadyAddedToday()) return;
    const int day = Day();
    DRAlreadyAddedTodaySet(false);
    ResetTimers();
    onDayClaimed.Invoke(day);
    Show(SHOW_TIMER, day);
}

void DailyRewardManager::OnEnable() {
    // The streak is judged before the timers that ran out are renewed, so a missed day is seen.
    ShowDailyReward();
    ResetTimersIfThereIsNoTime();
}
