#pragma once

#include "engine/core/Scene.h"
#include "scenes/MainScene.h"

namespace scenes {

/// The gameplay screen: hearts, level title and coins, the surprise bar, the object picture or
/// the clue, up to four answers, the star and glasses power-ups and the pointing hand of the
/// first level, all driven by the level screen component. Built hidden.
class GamePlayScreen {
public:
    static engine::SceneObject& Build(engine::Scene& scene, const MainSystems& systems);
};

}  // namespace scenes
