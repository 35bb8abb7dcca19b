#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Runs `callOnActivate` `delay` seconds of game time after each activation (a delayed call: it
/// still runs when the object is switched off in between).
class CallOnActivateDelay : public engine::Component {
public:
    float delay = 0.0f;
    engine::EventList<> callOnActivate;

    void InvokeOnActivate() { callOnActivate.Invoke(); }

protected:
    void OnEnable() override;
};
