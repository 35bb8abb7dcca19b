/*
 * Turns the stored reward switch into the visibility of two menu objects whenever the component is
 * enabled.
 */
#include "game/services/remote/VFQABTestDailyReward.h"

#include "game/services/remote/VFQABTesting.h"

namespace {
void SetActiveIfPresent(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void VFQABTestDailyReward::OnEnable() {
    const std::int64_t reward = VFQABTesting::RewardMainMenu();
    bool roulette = false;
    bool dailyReward = false;
    if (reward == VFQABTesting::REWARD_ROULETTE) {
        roulette = true;
    } else if (reward == VFQABTesting::REWARD_DAILY_REWARD) {
        dailyReward = true;
    } else if (reward != VFQABTesting::REWARD_NOTHING) {
        return;  // an unknown value leaves the menu as authored
    }
    // Both objects are set every time, so a changed switch also hides the entry shown before;
    // REWARD_NOTHING arrives with both flags false and hides both.
    SetActiveIfPresent(rouletteMainMenu_.Get(), roulette);
    SetActiveIfPresent(dailyRewardPresentMainMenu_.Get(), dailyReward);
}
