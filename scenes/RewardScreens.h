#pragma once

#include "engine/core/SceneObject.h"
#include "engine/graphics/Rect.h"
#include "engine/ui/Text.h"
#include "game/rewards/LivesRefill.h"
#include "scenes/MainScene.h"

namespace scenes {

/// The screens that bring the player back: the daily present, the prize wheel and the wait for
/// its next spin (popups of their own scenes), their entries on the main menu, and the countdowns
/// to the next life.
class RewardScreens {
public:
    /// Timer keys of the present's two day boundaries and of the wheel's wait between spins.
    static constexpr const char* DAILY_REWARD_WAIT_KEY = "dailyRewardWait";
    static constexpr const char* DAILY_REWARD_UP_KEY = "dailyRewardUp";
    static constexpr const char* ROULETTE_KEY = "rouletteNoMore";
    /// Slices of the wheel.
    static constexpr int Slices = 8;
    /// The present of each day of a week-long streak (day 8 gives day 1's again, and so on).
    static constexpr int StreakDays = 7;

    /// Sets the builders of UI_DailyReward, UI_Roulette and UI_WaitUntilRouleteCounterEnds.
    static void RegisterPopups();
    /// The present and the wheel on the main menu, the remote switch choosing which shows, and
    /// the countdown to the next life under the lives counter at `livesCounter`.
    static void AddMenuEntries(engine::SceneObject& menu, engine::Rect livesCounter, const MainSystems& systems);
    /// A label at `at` that counts down to the next life (empty while lives are full); with
    /// `prefixKey` the translated text goes in front.
    static engine::Text& AddNextLifeCountdown(engine::SceneObject& parent, engine::Rect at, LivesRefill& refill,
                                              const char* prefixKey, int size);
};

}  // namespace scenes
