/*
 * Flips each object on its own flag, so a mixed list stays mixed, only inverted.
 */
#include "game/ui/ActivateIfDeactivated.h"

void ActivateIfDeactivated::ChangeVisibility() {
    for (const auto& object : objects) {
        if (object) object->SetActive(!object->ActiveSelf());
    }
}
