/*
 * Starts one routine per list entry; each waits out its own delay and then switches its object, so
 * entries do not wait for one another.
 */
#include "game/ui/ActivateObjectsByTime.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/RoutineCaller.h"

namespace {

// The parameters are taken by value because the routine outlives the call, and the lists may be
// edited or replaced meanwhile.
engine::Routine SwitchInTime(ActivateObjectInTime entry, bool activate, std::string requesterName) {
    co_await engine::WaitForSeconds(entry.timeInSeconds);
    // The handle is read only after the wait, since the object may be gone by then.
    if (engine::SceneObject* object = entry.objectToActivate.Get()) {
        object->SetActive(activate);
    } else {
        engine::Log::Error(requesterName + " ActivateObjectInTime with null object");
    }
}

}  // namespace

void ActivateObjectsByTime::ActivateObjects(bool activate) {
    if (!objectsToActivate) return;
    StartEntries(objectsToActivate, activate);
    StartEntries(objectsToDeactivate, !activate);
}

void ActivateObjectsByTime::StartEntries(const ActivateObjectInTimeList& entries, bool activate) {
    if (!entries) return;
    // Without a host an inactive object can start nothing; the engine says so in the log.
    engine::Component& host = RoutineCaller::HostOr(*this);
    for (const ActivateObjectInTime& entry : *entries) host.StartRoutine(SwitchInTime(entry, activate, Name()));
}
