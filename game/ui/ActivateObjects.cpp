/*
 * Drives two object sets to opposite states through one helper; an object in both ends in the
 * second set's state.
 */
#include "game/ui/ActivateObjects.h"

namespace {
void SetAll(const ActivateObjects::Objects& objects, bool active) {
    if (!objects) return;
    for (const auto& object : *objects) {
        if (object) object->SetActive(active);
    }
}
}  // namespace

void ActivateObjects::Activate(bool active) {
    SetAll(activateObjects, active);
    SetAll(unactivateObjects, !active);
}
