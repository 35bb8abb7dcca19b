/*
 * Turns a release over the button into a click, after Selectable has handled it.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerUp(Vector2 point, bool over) {
    Selectable::OnPointerUp(point, over);
    if (over) Click();
}

}  // namespace engine
