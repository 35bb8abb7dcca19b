#pragma once

#include <string>

#include "engine/core/SceneManager.h"

namespace scenes {

/// The scene the game opens with, once it is registered.
inline constexpr const char* MainSceneName = "Main";

/// Registers the builder of every authored scene with the scene manager.
void RegisterAll(engine::SceneManager& scenes);

/// The first scene to load: the main scene when it is registered, else the demo screen.
std::string StartSceneName(const engine::SceneManager& scenes);

}  // namespace scenes
