/*
 * Spends `first` before looking for the group, so an object without a group at its first
 * activation is not tried again.
 */
#include "game/ui/EnableCanvasGroupInteractionMe.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/CanvasGroupLocks.h"

void EnableCanvasGroupInteractionMe::OnEnable() {
    if (!first) return;
    first = false;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        GetWorld().Service<CanvasGroupLocks>().SetUnlockedState(*group, true, true);
    }
}
