#pragma once

#include "engine/core/SceneObject.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "scenes/GameInventory.h"

namespace scenes {

/// The analytics facade on the game's systems, with what the game manager and the level screen
/// report wired to its events.
class GameAnalytics {
public:
    static void Build(engine::SceneObject& systems, GameInventory& inventory, VFTGameManager& gameManager,
                      VFTFillLevelInfo& levelScreen);
};

}  // namespace scenes
