#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/VFTGameManager.h"
#include "game/store/ORBStoreManager.h"
#include "scenes/GameInventory.h"

namespace scenes {

/// The game's services in the main scene that its screens are wired to.
struct MainSystems {
    VFTGameManager& gameManager;
    GameInventory& inventory;
    ORBStoreManager& store;
    engine::EventSystem& eventSystem;
};

/// The scene the game starts with: the game's services (translations, game manager, items and
/// store, popup registry and the game manager's popups), the main menu and the gameplay screen.
class MainScene {
public:
    static constexpr const char* Name = "Main";
    static void Build(engine::Scene& scene);
};

}  // namespace scenes
