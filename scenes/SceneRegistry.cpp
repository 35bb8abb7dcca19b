#include "scenes/SceneRegistry.h"

namespace scenes {

void RegisterAll(engine::SceneManager& scenes) { (void)scenes; }

}  // namespace scenes
