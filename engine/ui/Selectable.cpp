/*
 * Tracks a control's pressed and highlighted state and turns it into a tint, which the target
 * graphic reads back through its tint source when it is drawn.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(Owner());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // Unlinks the old graphic first, so that setting the same graphic again leaves it linked.
    if (Graphic* previous = targetGraphic_.Get()) previous->tintSource_ = nullptr;
    targetGraphic_ = graphic;
    if (graphic) graphic->tintSource_ = this;
}

Color Selectable::CurrentTint() const {
    // Disabled outranks the pointer states.
    if (!IsInteractable()) return colors_.disabled;
    if (pressed_) return colors_.pressed;
    if (highlighted_) return colors_.highlighted;
    return colors_.normal;
}

void Selectable::OnPointerDown(Vector2 point) {
    (void)point;
    pressed_ = true;
}

void Selectable::OnPointerUp(Vector2 point, bool over) {
    (void)point;
    (void)over;
    pressed_ = false;
}

void Selectable::OnDisable() {
    // Otherwise a control disabled in mid-press would still look pressed when enabled again.
    pressed_ = false;
    highlighted_ = false;
}

}  // namespace engine
