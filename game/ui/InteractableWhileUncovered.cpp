/*
 * Recomputes the group's flag from the canvases on screen and writes it every frame, so a value
 * set elsewhere lasts only until the next refresh.
 */
#include "game/ui/InteractableWhileUncovered.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

bool InteractableWhileUncovered::Covered() {
    const auto& scenes = GetWorld().Scenes();
    // Searching all scenes for canvases is repeated only when the list of loaded scenes differs
    // from the last one seen.
    if (std::vector<engine::Scene*> loaded = scenes.LoadedScenes(); loaded != scenesSeen_) {
        scenesSeen_ = std::move(loaded);
        canvases_.clear();
        for (engine::Canvas* canvas : scenes.FindComponents<engine::Canvas>(/*includeInactive=*/true))
            canvases_.emplace_back(canvas);
    }
    for (const auto& canvas : canvases_) {
        if (!canvas || !canvas->Enabled() || !canvas->Owner().ActiveInHierarchy()) continue;
        // With `coveringOrder` 10, a root canvas at 10 covers the screen and one at 9 does not.
        if (canvas->IsSortingRoot() && canvas->EffectiveSortingOrder() >= coveringOrder) return true;
    }
    return false;
}

void InteractableWhileUncovered::Refresh() {
    if (group) group->SetInteractable(!Covered());
}
