/*
 * Swaps the target's lists by shared pointer; routines the target has already started hold their
 * own entry copies, so the swap affects only later calls.
 */
#include "game/ui/ChangeObjectToActivateByTime.h"

#include "engine/core/Log.h"

void ChangeObjectToActivateByTime::ChangeObjectToActivateByTimeNow() {
    ActivateObjectsByTime* target = activateObjectByTime.Get();
    if (!target) {
        engine::Log::Error(Name() + " ChangeObjectToActivateByTime without activateObjectByTime");
        return;
    }
    if (objectsToActivate) target->objectsToActivate = objectsToActivate;
    if (objectsToDeactivate) target->objectsToDeactivate = objectsToDeactivate;
}
