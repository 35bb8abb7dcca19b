#pragma once

#include "engine/core/Component.h"
#include "game/ui/ActivateObjectInTime.h"

/// Switches objects on or off, each after its own delay of game time.
class ActivateObjectsByTime : public engine::Component {
public:
    /// No list (null) stops a call before either list is looked at.
    ActivateObjectInTimeList objectsToActivate = std::make_shared<std::vector<ActivateObjectInTime>>();
    ActivateObjectInTimeList objectsToDeactivate = std::make_shared<std::vector<ActivateObjectInTime>>();

    /// Sets `objectsToActivate` to `activate` and `objectsToDeactivate` to the opposite, each
    /// entry after its delay counted from this call. The delays run on the RoutineCaller, so they
    /// complete while this object is off; without one they run here.
    void ActivateObjects(bool activate);

private:
    void StartEntries(const ActivateObjectInTimeList& entries, bool activate);
};
