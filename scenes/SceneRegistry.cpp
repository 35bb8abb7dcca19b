#include "scenes/SceneRegistry.h"

#include "scenes/DemoScene.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) { scenes.RegisterBuilder(DemoScene::Name, DemoScene::Build); }

std::string StartSceneName(const engine::SceneManager& scenes) {
    return scenes.HasBuilder(MainSceneName) ? MainSceneName : DemoScene::Name;
}

}  // namespace scenes
