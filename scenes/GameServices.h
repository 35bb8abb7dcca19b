#pragma once

#include "engine/core/SceneObject.h"
#include "game/core/VFTFillLevelInfo.h"
#include "scenes/GameInventory.h"

namespace scenes {

/// The games service on the game's systems: its connection, the achievement rules with the game's
/// achievements and leaderboards declared to the local service, the sign-in at start, and what
/// the level screen reports wired to the rules.
class GameServices {
public:
    static void Build(engine::SceneObject& systems, GameInventory& inventory, VFTFillLevelInfo& levelScreen);
};

}  // namespace scenes
