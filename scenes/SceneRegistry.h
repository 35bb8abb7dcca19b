#pragma once

#include "engine/core/SceneManager.h"

namespace scenes {

/// Registers the builder of every authored scene with the scene manager.
void RegisterAll(engine::SceneManager& scenes);

}  // namespace scenes
