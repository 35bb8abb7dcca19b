#include "scenes/SceneRegistry.h"

#include "scenes/MainScene.h"
#include "scenes/PopupScenes.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) {
    scenes.RegisterBuilder(MainScene::Name, MainScene::Build);
    PopupScenes::RegisterAll(scenes);
}

std::string StartSceneName() { return MainScene::Name; }

}  // namespace scenes
