/*
 * Lists the graphics to draw in two passes over the scene trees. The first collects the canvases
 * that are sorting roots, nested ones included, and sorts them by effective order. The second
 * walks each root's subtree in turn and stops at other sorting roots, so a graphic is listed under
 * one root only.
 */
#include "engine/ui/UIDrawOrder.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

/// The canvas on an object, if any; `hidden` when it is disabled (its subtree draws nothing).
Canvas* CanvasOn(const SceneObject& object, bool& hidden) {
    Canvas* canvas = object.GetComponent<Canvas>();
    hidden = canvas && !canvas->Enabled();
    return canvas;
}

// A disabled canvas ends the walk here, so sorting roots nested below it are not collected either.
void FindSortingRoots(const SceneObject& object, std::vector<Canvas*>& roots) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    bool hidden = false;
    Canvas* canvas = CanvasOn(object, hidden);
    if (hidden) return;
    if (canvas && canvas->IsSortingRoot()) roots.push_back(canvas);
    for (const auto& child : object.Children()) FindSortingRoots(*child, roots);
}

void Emit(const SceneObject& object, bool isRoot, std::vector<Graphic*>& out) {
    if (!object.ActiveSelf() || object.IsDestroyPending()) return;
    bool hidden = false;
    const Canvas* canvas = CanvasOn(object, hidden);
    // A nested sorting root is left to its own turn. With root A at order 0 and B nested in it at
    // order 5, Emit(A) skips B's subtree and the later Emit(B) adds it. The isRoot flag keeps B
    // from skipping itself.
    if (hidden || (!isRoot && canvas && canvas->IsSortingRoot())) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) out.push_back(graphic);
    }
    for (const auto& child : object.Children()) Emit(*child, false, out);
}

}  // namespace

std::vector<Graphic*> UIDrawOrder::BackToFront(const SceneManager& scenes) {
    std::vector<Canvas*> roots;
    for (const Scene* scene : scenes.LoadedScenes()) {
        for (const auto& root : scene->Roots()) FindSortingRoots(*root, roots);
    }
    // The sort must be stable: canvases with equal orders keep the order in which the walk found
    // them.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    std::vector<Graphic*> out;
    for (const Canvas* canvas : roots) Emit(canvas->Owner(), true, out);
    return out;
}

}  // namespace engine
