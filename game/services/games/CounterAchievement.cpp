/*
 * Keeps an achievement's count in the preferences, with the achievement ID itself as the key, and
 * asks the manager to unlock when an increment reaches the target.
 */
#include "game/services/games/CounterAchievement.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/services/games/GoogleGameServicesManager.h"

int CounterAchievement::IncrementAchievementTimes(int n) {
    if (achievementID.empty()) {
        engine::Log::Error("A counter achievement without an ID is refused", "games");
        return 0;
    }
    // Held within the int range, however many items come at once.
    const long long sum = static_cast<long long>(GetAchievementTimes()) + n;
    const int times = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    SetAchievementTimes(achievementID, times);
    // At or past, not just equal: the manager drops the request while signed out, so a 5 of 5 that
    // went unheard is asked again at 6.
    if (times >= timesToComplete) {
        if (auto* manager = GoogleGameServicesManager::Instance()) {
            // The answer comes on a later frame, so the callback carries its own list instead of
            // pointing back to this counter.
            manager->UnlockAchievement(achievementID, [list = onComplete] { list.Invoke(); });
        }
    }
    return times;
}

int CounterAchievement::GetAchievementTimes(const std::string& id) {
    return engine::World::Current().Prefs().GetInt(id, 0);
}

void CounterAchievement::ResetAchievementTimes(const std::string& id) { engine::World::Current().Prefs().DeleteKey(id); }

void CounterAchievement::SetAchievementTimes(const std::string& id, int times) {
    engine::World::Current().Prefs().SetInt(id, times);
}
