#pragma once

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace scenes {

/// Registers the builder of every authored scene with the scene manager: the main scene and
/// every popup scene, each under its own name.
void RegisterAll(engine::SceneManager& scenes);

/// The first scene to load: the main scene, or the content fault screen when the shipped content
/// of `world` cannot be played (which loads it, see GameContent).
std::string StartSceneName(engine::World& world);

}  // namespace scenes
