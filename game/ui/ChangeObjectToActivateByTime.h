#pragma once

#include "engine/core/Component.h"
#include "game/ui/ActivateObjectsByTime.h"

/// Gives another ActivateObjectsByTime different lists to switch.
class ChangeObjectToActivateByTime : public engine::Component {
public:
    engine::Handle<ActivateObjectsByTime> activateObjectByTime;
    ActivateObjectInTimeList objectsToActivate;
    ActivateObjectInTimeList objectsToDeactivate;

    /// The target takes each list that is present, shared rather than copied; an absent list
    /// leaves the target's own.
    void ChangeObjectToActivateByTimeNow();
};
