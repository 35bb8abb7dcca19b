/*
 * Gathers the canvas groups of the other canvases at or below the popup's own order and leaves the
 * locking to the base class.
 */
#include "scenes/CoverScreensBelow.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "scenes/BackKey.h"

namespace scenes {

void CoverScreensBelow::OnEnable() {
    engine::Canvas* own = Owner().GetComponentInParent<engine::Canvas>();
    const int order = own ? own->EffectiveSortingOrder() : 0;
    std::vector<engine::Handle<engine::CanvasGroup>> below;
    for (engine::Canvas* canvas : GetWorld().Scenes().FindComponents<engine::Canvas>()) {
        // An equal order counts as below: a popup at 10 takes canvases at 5 and 10 and skips one
        // at 12.
        if (canvas == own || !canvas->IsSortingRoot() || canvas->EffectiveSortingOrder() > order) continue;
        engine::SceneObject& screen = canvas->Owner();
        engine::SceneObject* holder = backKeysOnly ? screen.FindChild(BackKey::ObjectName) : &screen;
        if (!holder) continue;
        if (auto* group = holder->GetComponent<engine::CanvasGroup>()) below.emplace_back(group);
    }
    // Set before the base OnEnable, so that it works on the fresh list and not on that of an
    // earlier opening.
    canvasGroups = std::move(below);
    EnableCanvasGroupInteraction::OnEnable();
}

}  // namespace scenes
