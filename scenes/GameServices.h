#pragma once

#include "engine/core/SceneObject.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/services/games/VFQGoogleGameServicesFinder.h"
#include "scenes/GameInventory.h"

namespace scenes {

/// The games service on the game's systems: its connection, the achievement rules with the game's
/// achievements and leaderboards declared to the local service, the sign-in at start, and what
/// the level screen reports wired to the rules.
class GameServices {
public:
    /// Also puts the games service's panels on the menu and the gameplay screen.
    static void Build(engine::SceneObject& systems, GameInventory& inventory, VFTFillLevelInfo& levelScreen,
                      engine::SceneObject& menu);
    /// Runs one of the achievement triggers of the game's systems (nothing without them).
    static void Trigger(engine::World& world, void (VFQGoogleGameServicesFinder::*trigger)());
};

}  // namespace scenes
