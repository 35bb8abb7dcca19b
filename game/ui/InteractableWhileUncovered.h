#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Scene;
}

/// Keeps a screen's UI group interactable only while no popup covers it: every frame, the group
/// is interactable exactly when no canvas drawn at `coveringOrder` or above is on screen. What
/// waits for the screen to be usable (a level's timed action) then waits for the popups and
/// minigames over it to close.
class InteractableWhileUncovered : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> group;
    /// Canvases with this sorting order or a higher one cover the screen (popups); lower ones,
    /// such as a strip drawn beside the screen, do not.
    int coveringOrder = 0;

    /// Whether a covering canvas is on screen now.
    bool Covered();

protected:
    void OnEnable() override { Refresh(); }
    void OnUpdate() override { Refresh(); }

private:
    void Refresh();

    /// The canvases of the loaded scenes, gathered again when the scenes change (popup scenes
    /// load on first need).
    std::vector<engine::Scene*> scenesSeen_;
    std::vector<engine::Handle<engine::Canvas>> canvases_;
};
