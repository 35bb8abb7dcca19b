#pragma once

#include <string>

#include "engine/core/EventList.h"

/// An achievement that unlocks once a count stored in the saved game reaches its target. The
/// count keeps growing past the target; each later increment asks the service again, which runs
/// `onComplete` only on the unlock itself.
struct CounterAchievement {
    std::string achievementID;
    int timesToComplete = 5;
    engine::EventList<> onComplete;

    /// Adds `n` to the stored count and returns the new count; at or past the target, asks to unlock.
    /// An empty ID is refused (every such counter would share one key): nothing is stored, 0 returned.
    int IncrementAchievementTimes(int n);
    void IncrementAchievementTimesVoid(int n) { IncrementAchievementTimes(n); }
    int GetAchievementTimes() const { return GetAchievementTimes(achievementID); }
    void ResetAchievementTimes() const { ResetAchievementTimes(achievementID); }

    static int GetAchievementTimes(const std::string& id);
    static void ResetAchievementTimes(const std::string& id);
    static void SetAchievementTimes(const std::string& id, int times);
};
