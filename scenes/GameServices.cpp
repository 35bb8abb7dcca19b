/*
 * Puts achievements and leaderboards on the systems object and connects them to play. Build starts
 * with the rules component, since the declarations to the local service and the panels take their
 * IDs from it. Gameplay then reaches the rules by two routes: level reports look up the current
 * rules instance at call time, while item changes and finished levels go through a trigger
 * component held by handle. Trigger reaches that kind of component for callers that have only the
 * world.
 */
#include "scenes/GameServices.h"

#include "engine/core/World.h"
#include "game/core/VFTGameManager.h"
#include "game/inventory/OnPackageableChangedListener.h"
#include "game/store/ORBStoreManager.h"
#include "game/services/games/GoogleGameServicesFinder.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/LocalGamesService.h"
#include "game/services/games/VFQGoogleGameServices.h"
#include "game/services/games/VFQGoogleGameServicesFinder.h"
#include "scenes/GamesServicePanels.h"
#include "scenes/GamesServiceScreens.h"

namespace scenes {

// The store manager must already sit on systems, and the level's card and question line must
// already exist under the level screen's object, because they are looked up once during this call.
// If one is absent, its wiring is left out and is not added later.
void GameServices::Build(engine::SceneObject& systems, GameInventory& inventory, VFTFillLevelInfo& levelScreen,
                         engine::SceneObject& menu) {
    auto& rules = systems.AddComponent<VFQGoogleGameServices>();
    // The local service learns the game's achievements and leaderboards; the counters are incremental.
    auto& local = systems.GetWorld().Service<LocalGamesService>();
    for (const std::string* id : {&rules.PERFECTION, &rules.HOSNEST_TRUTH, &rules.FASTER_THAN_LIGHT, &rules.THE_END}) {
        local.DeclareAchievement(*id);
    }
    for (const CounterAchievement* counter :
         {&rules.spinThatWheel, &rules.continue5, &rules.popular, &rules.cinema3D, &rules.walkOfFame}) {
        local.DeclareAchievement(counter->achievementID);
    }
    local.DeclareLeaderboard(rules.LEADER_BOARD_ID, 100);
    local.DeclareLeaderboard(rules.LEADER_BOARD2_ID, 10, true);

    auto& manager = systems.AddComponent<GoogleGameServicesManager>();
    manager.client = &local;
    GamesServiceScreens::Wire(systems, manager);
    GamesServicePanels::AddToMenu(menu, rules);
    GamesServicePanels::AddToGamePlay(levelScreen.Owner(), rules);
    systems.AddComponent<GoogleGameServicesFinder>();  // signs in at start
    auto& triggers = systems.AddComponent<VFQGoogleGameServicesFinder>();
    triggers.glasses = &inventory.Glasses();
    triggers.stars = &inventory.Stars();

    // Takes a plain function pointer, so the lambdas passed in must capture nothing. The rules are
    // looked up when the report arrives, and a report that finds no instance does nothing.
    const auto withRules = [](void (*call)(VFQGoogleGameServices&)) {
        return [call] {
            if (auto* found = VFQGoogleGameServices::Instance()) call(*found);
        };
    };
    auto& level = levelScreen.reports;
    level.incrementPerfection.Add(withRules([](VFQGoogleGameServices& r) { r.IncrementPerfection(); }));
    level.saveLevelCompleteTime.Add(withRules([](VFQGoogleGameServices& r) { r.SaveLevelCompleteTime(); }));
    level.resetPerfection.Add(withRules([](VFQGoogleGameServices& r) { r.ResetPerfection(); }));
    // Holding many glasses or stars at once is an achievement of its own: checked at every change.
    if (auto* store = systems.GetComponent<ORBStoreManager>()) {
        const std::pair<ORBPackageable*, void (VFQGoogleGameServicesFinder::*)()> held[] = {
            {&inventory.Glasses(), &VFQGoogleGameServicesFinder::Cinema3D},
            {&inventory.Stars(), &VFQGoogleGameServicesFinder::WalkOfFame}};
        for (const auto& [item, trigger] : held) {
            auto& listener = systems.AddComponent<OnPackageableChangedListener>();
            listener.storeManager = store;
            listener.packageables = {item};
            // The array of pairs is local to Build, so the member pointer is copied into the
            // listener, which is still called after Build has returned.
            listener.onChange.Add([triggers = engine::Handle<VFQGoogleGameServicesFinder>(&triggers), trigger] {
                if (triggers) (triggers.Get()->*trigger)();
            });
        }
    }
    // Each level answered right is the player's score so far in the normal and endless modes.
    level.eventFinishLevel.Add([triggers = engine::Handle<VFQGoogleGameServicesFinder>(&triggers)] {
        if (triggers) triggers->PostScore();
    });
}

void GameServices::Trigger(engine::World& world, void (VFQGoogleGameServicesFinder::*trigger)()) {
    if (auto* triggers = world.Scenes().FindComponent<VFQGoogleGameServicesFinder>(true)) (triggers->*trigger)();
}

}  // namespace scenes
