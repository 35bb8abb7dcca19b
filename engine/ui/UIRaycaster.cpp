/*
 * Walks the draw list from its end, the topmost graphic, and stops at the first one that catches
 * the point. The selectable is then searched upwards from that graphic's object, so an image or
 * label inside a button leads to the button.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawOrder.h"

namespace engine {

namespace {

// Disabled selectables are passed over and the search goes on to the parent. Interactability plays
// no part here, so a locked control is found and hides any selectable above it.
Selectable* OwningSelectable(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (Selectable* selectable : o->GetComponents<Selectable>()) {
            if (selectable->Enabled()) return selectable;
        }
    }
    return nullptr;
}

}  // namespace

UIRaycastHit UIRaycaster::Raycast(const SceneManager& scenes, Vector2 point) {
    const auto graphics = UIDrawOrder::BackToFront(scenes);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        const RectTransform* rect = graphic->GetRectTransform();
        if (!graphic->RaycastTarget() || !rect || !rect->ContainsWorldPoint(point)) continue;
        // Skipping to the next graphic lets the tap reach what is drawn beneath.
        if (!CanvasGroup::EffectiveBlocksRaycasts(graphic->Owner())) continue;
        UIRaycastHit hit{graphic, nullptr};
        Selectable* selectable = OwningSelectable(graphic->Owner());
        // The hit is returned even without a usable selectable; going on with the loop instead
        // would press controls covered by this graphic.
        if (selectable && selectable->IsInteractable()) hit.selectable = selectable;
        return hit;
    }
    return {};
}

}  // namespace engine
