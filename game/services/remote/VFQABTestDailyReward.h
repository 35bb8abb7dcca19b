#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// Shows the main menu's roulette or daily-reward entry by the "dailyRewardOrRoulette" switch,
/// each time it becomes active.
class VFQABTestDailyReward : public engine::Component {
public:
    engine::SceneObject* RouletteMainMenu() const { return rouletteMainMenu_.Get(); }
    void SetRouletteMainMenu(engine::SceneObject* object) { rouletteMainMenu_ = object; }
    engine::SceneObject* DailyRewardPresentMainMenu() const { return dailyRewardPresentMainMenu_.Get(); }
    void SetDailyRewardPresentMainMenu(engine::SceneObject* object) { dailyRewardPresentMainMenu_ = object; }

protected:
    void OnEnable() override;

private:
    engine::Handle<engine::SceneObject> rouletteMainMenu_;
    engine::Handle<engine::SceneObject> dailyRewardPresentMainMenu_;
};
