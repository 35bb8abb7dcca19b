#pragma once

#include "engine/core/Component.h"
#include "game/rewards/UITimer.h"

/// Switches a UITimer's showing and reporting on or off from an event list; its stored countdown
/// runs on either way.
class EnableUITimer : public engine::Component {
public:
    engine::Handle<UITimer> timer;

    void EnableUITimerNow(bool enable);
};
