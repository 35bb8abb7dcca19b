#pragma once

#include "engine/core/Scene.h"

namespace scenes {

/// A gameplay screen with made-up content that shows the game's look until the real scenes
/// exist: lives, level and coins at the top, the progress bar, the object picture, the question,
/// four answers (a right one shows a tick, a wrong one a cross) and the power-up counters.
/// Tapping answers plays one level: a wrong answer costs a heart, the right one ends it.
class DemoScene {
public:
    static constexpr const char* Name = "Demo";
    static void Build(engine::Scene& scene);
};

}  // namespace scenes
