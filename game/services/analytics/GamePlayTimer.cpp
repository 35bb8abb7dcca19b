/*
 * Adds up play time from a stored sum and the running stretch, and keeps the install time.
 * InitTime opens a stretch and Pause folds it into the sum. InitTime also replaces the sum with
 * the stored one, so play time must be saved before the next InitTime or it is lost.
 */
#include "game/services/analytics/GamePlayTimer.h"

#include <algorithm>
#include <string>

#include "engine/util/NumberText.h"

void GamePlayTimer::InitTime(const engine::PreferenceStore& prefs, Now now) {
    installedTimer_ = engine::ParseInt64(prefs.GetString(INSTALLED_KEY)).value_or(now.wallSeconds);
    gamePlayTimerSum_ = std::max<std::int64_t>(engine::ParseInt64(prefs.GetString(PLAYED_KEY)).value_or(0), 0);
    gamePlayTimerActual_ = now.steadySeconds;
    running_ = true;
}

void GamePlayTimer::Pause(Now now) {
    // Must come before running_ is cleared, or the current stretch would add nothing.
    gamePlayTimerSum_ = GamePlaySecondsTotalPass(now);
    running_ = false;
}

void GamePlayTimer::SaveGamePlaySeconds(engine::PreferenceStore& prefs, Now now) const {
    prefs.SetString(PLAYED_KEY, std::to_string(GamePlaySecondsTotalPass(now)));
    prefs.SetString(INSTALLED_KEY, std::to_string(installedTimer_));
}

std::int64_t GamePlayTimer::GamePlaySecondsTotalPass(Now now) const {
    return gamePlayTimerSum_ + (running_ ? ActualSecondsPass(now) : 0);
}

std::int64_t GamePlayTimer::InstalledSecondsTotalPass(Now now) const {
    return std::max<std::int64_t>(now.wallSeconds - installedTimer_, 0);
}

std::int64_t GamePlayTimer::ActualSecondsPass(Now now) const {
    // Cut to whole seconds: a stretch from 50.0 to 62.7 gives 12. This ignores running_; the total
    // checks it.
    return static_cast<std::int64_t>(std::max(now.steadySeconds - gamePlayTimerActual_, 0.0));
}
