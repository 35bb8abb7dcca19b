#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Runs one event list when its object becomes active and another when it becomes inactive.
class CallOnActivate : public engine::Component {
public:
    engine::EventList<> callOnActivate;
    engine::EventList<> callOnDeactivate;

protected:
    void OnEnable() override { callOnActivate.Invoke(); }
    void OnDisable() override { callOnDeactivate.Invoke(); }
};
