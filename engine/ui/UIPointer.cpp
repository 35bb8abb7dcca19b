/*
 * Tracks one pointer through press, drag and release. Down stores the control under the point,
 * Move sends drags to it wherever the pointer goes, and Up ends the press. The highlight follows
 * the pointer only while nothing is pressed.
 */
#include "engine/ui/UIPointer.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

Selectable* UIPointer::Under(Vector2 point) const {
    return UIRaycaster::Raycast(world_.Scenes(), point).selectable.Get();
}

// The previous control loses its highlight only when the target differs, so moving within one
// control never switches it off and on.
void UIPointer::SetHovered(Selectable* selectable) {
    if (Selectable* previous = hovered_.Get(); previous && previous != selectable) previous->SetHighlighted(false);
    hovered_ = selectable;
    if (selectable) selectable->SetHighlighted(true);
}

void UIPointer::Down(Vector2 point) {
    Selectable* target = Under(point);
    SetHovered(target);
    pressed_ = target;
    if (!target) return;
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedObject(&target->Owner());
    target->OnPointerDown(point);
}

void UIPointer::Move(Vector2 point) {
    Selectable* pressed = pressed_.Get();
    if (!pressed) {
        SetHovered(Under(point));
        return;
    }
    // A control locked while held (a popup opened by a timer) stops following the pointer.
    if (pressed->IsInteractable()) pressed->OnPointerDrag(point);
}

void UIPointer::Up(Vector2 point) {
    Selectable* pressed = pressed_.Get();
    // Cleared before the control is told, so code run by OnPointerUp already sees no press in
    // progress.
    pressed_ = nullptr;
    if (!pressed) return;
    // Under yields interactable controls only, so a control locked during the press gets false
    // here even when the pointer is still over it.
    pressed->OnPointerUp(point, Under(point) == pressed);
}

}  // namespace engine
