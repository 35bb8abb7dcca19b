#include "scenes/GameAnalytics.h"

#include "game/services/analytics/VFTAnalytics.h"

namespace scenes {

void GameAnalytics::Build(engine::SceneObject& systems, GameInventory& inventory, VFTGameManager& gameManager,
                          VFTFillLevelInfo& levelScreen) {
    auto& analytics = systems.AddComponent<VFTAnalytics>();
    analytics.lives = &inventory.Lives();
    analytics.stars = &inventory.Stars();
    analytics.glasses = &inventory.Glasses();
    analytics.gameManager = &gameManager;

    const engine::Handle<VFTAnalytics> facade(&analytics);
    const auto report = [facade](void (VFTAnalytics::*event)()) {
        return [facade, event] {
            if (facade) (facade.Get()->*event)();
        };
    };
    auto& play = gameManager.analytics;
    play.addLivesUsedInActualLevel.Add([] { VFTAnalytics::AddLivesUsedInActualLevel(); });
    play.eventFailLevel.Add(report(&VFTAnalytics::EventFailLevel));
    play.eventChallengeLose.Add(report(&VFTAnalytics::EventChallengeLose));
    play.eventChallengeComplete.Add(report(&VFTAnalytics::EventChallengeComplete));
    play.eventMinigameStart.Add([start = report(&VFTAnalytics::EventMinigameStart)](const MiniGamesActionsData&) {
        start();  // the facade reads the game manager's current minigame
    });

    auto& level = levelScreen.reports;
    level.eventStarLevel.Add([start = report(&VFTAnalytics::EventStarLevel)](const FilmLevelsData&) { start(); });
    level.eventFinishLevel.Add(report(&VFTAnalytics::EventFinishLevel));
    level.addStarsUsedInActualLevel.Add([] { VFTAnalytics::AddStarsUSedInActualLevel(); });
    level.addGlassesUsedInActualLevel.Add([] { VFTAnalytics::AddGlassesUsedInActualLevel(); });
}

}  // namespace scenes
