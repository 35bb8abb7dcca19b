#pragma once

#include "engine/core/SceneObject.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/minigames/MiniGameAnalytics.h"
#include "scenes/GameInventory.h"

namespace scenes {

/// The analytics facade on the game's systems, with what the game manager and the level screen
/// report wired to its events.
class GameAnalytics {
public:
    /// The facade, the services' start-up and the referral links, on the game's systems.
    static void Build(engine::SceneObject& systems, GameInventory& inventory, VFTGameManager& gameManager,
                      VFTFillLevelInfo& levelScreen);
    /// Clicks on the menu's and the level screen's buttons report an event named after each.
    static void ReportClicks(engine::SceneObject& menu, engine::SceneObject& gamePlay);
    /// A popup or screen that becomes visible reports an event named after it, and tells the
    /// analytics which screen the player is on.
    static void ReportShown(engine::SceneObject& screen);
    /// What a minigame reports goes to the facade.
    static void ReportMiniGame(MiniGameAnalytics& reports);
};

}  // namespace scenes
