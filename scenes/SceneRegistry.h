#pragma once

#include <string>

#include "engine/core/SceneManager.h"

namespace scenes {

/// Registers the builder of every authored scene with the scene manager: the main scene and
/// every popup scene, each under its own name.
void RegisterAll(engine::SceneManager& scenes);

/// The first scene to load: the main scene.
std::string StartSceneName();

}  // namespace scenes
