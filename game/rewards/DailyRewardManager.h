#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/rewards/UITimer.h"
#include "game/ui/AnimationModifyParameter.h"

/// The daily present: counts the consecutive days on which the player came back and claimed it.
///
/// A streak advances at most once per calendar day: the day is counted when the present is first
/// shown after a local midnight, shown again unchanged until it is claimed, and after a claim the
/// present shows the countdown to the next midnight. `timeToWait` ends at the midnight after the
/// last claim; `timeUp` at the midnight after the day of the last visit, and once it has run out
/// the streak is broken: after a calendar day with no visit the streak starts again at day 1.
class DailyRewardManager : public engine::Component {
public:
    /// The animation value that shows the countdown to the next present.
    static constexpr int SHOW_TIMER = 0;

    engine::Handle<UITimer> timeToWait;
    engine::Handle<UITimer> timeUp;
    /// Shows the day of the streak.
    engine::Handle<engine::Text> actualDay;
    /// Sets the present's animation: SHOW_TIMER or the day (1, 2, 3...).
    engine::Handle<AnimationModifyParameter> animatorModifyParameter;
    /// Saved-game key of the day last shown (1 = the first day).
    std::string drPrefK = "PKDR1";
    /// Saved-game key of the flag: the day has been counted and its present not yet claimed.
    std::string drAlAdd = "DRAA";

    /// The value the animation was last given (SHOW_TIMER or the day), for screens that show the
    /// present's state in their own way.
    engine::EventList<int> onShown;
    /// A pending present was claimed; the day of the streak it was for. Its prize is wired here.
    engine::EventList<int> onDayClaimed;

    /// Counts (once per calendar day) and shows the present's day, or the countdown after a claim.
    void ShowDailyReward();
    /// Takes the pending present; nothing happens when none is pending (claimed already today).
    void ClaimDailyReward();
    void ResetTimersIfThereIsNoTime();
    void ResetTimers();
    bool DRAlreadyAddedToday() const;
    void DRAlreadyAddedTodaySet(bool value);
    /// Points `timer` at local midnight `addDays` days from today, starting it when `forceInit`
    /// or when no run is due.
    void InitTimer(UITimer& timer, int addDays, bool forceInit);
    /// Seconds from now to local midnight `addDays` days from today.
    double CalculateSecondsLeft(int addDays) const;

    /// The day of the streak last shown.
    int Day() const;
    /// Whether the present was claimed since the last midnight, so that it only shows the
    /// countdown (for screens that show the present's state without the present itself).
    static bool ClaimedUntilMidnight(const engine::PreferenceStore& prefs, const std::string& dayKey,
                                     const std::string& pendingKey, double timeToWaitSecondsLeft);
    /// The day the present shows when it is opened now and not claimed since midnight: the day
    /// already counted, the next one while the streak holds, or 1.
    static int DayToShow(const engine::PreferenceStore& prefs, const std::string& dayKey, const std::string& pendingKey,
                         double timeUpSecondsLeft);

protected:
    void OnEnable() override;

private:
    void Show(int animationValue, int day);
};
