#pragma once

#include "engine/core/Scene.h"
#include "scenes/MainScene.h"

namespace scenes {

/// The main menu: the player's coins and lives, the level reached, the three ways to play
/// (normal, endless, kids), the store and the settings.
class MainMenuScreen {
public:
    static engine::SceneObject& Build(engine::Scene& scene, const MainSystems& systems);
};

}  // namespace scenes
