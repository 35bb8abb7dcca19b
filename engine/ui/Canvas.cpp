/*
 * Climbs the hierarchy to find the canvas whose sorting order counts.
 */
#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Canvas::ParentCanvas() const {
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent()) {
        for (Canvas* canvas : o->GetComponents<Canvas>()) {
            if (canvas->Enabled()) return canvas;
        }
    }
    return nullptr;
}

int Canvas::EffectiveSortingOrder() const {
    // The climb ends because a canvas without an enabled one above is a sorting root.
    const Canvas* canvas = this;
    while (!canvas->IsSortingRoot()) canvas = canvas->ParentCanvas();
    return canvas->sortingOrder_;
}

}  // namespace engine
