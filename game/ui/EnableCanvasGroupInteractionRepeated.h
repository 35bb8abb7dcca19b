#pragma once

#include "game/ui/EnableCanvasGroupInteraction.h"

/// Locks like EnableCanvasGroupInteraction, and puts the locks on again after `_timeToWait`
/// seconds and then every `_timeToRepeat` seconds, `_timeToCall` times in all.
class EnableCanvasGroupInteractionRepeated : public EnableCanvasGroupInteraction {
public:
    float _timeToWait = 1.0f;
    float _timeToRepeat = 0.25f;
    float _timeToCall = 1.0f;
    /// Calls still to come.
    float _timeToCallActual = 0.0f;

    void DisableInteraction();

protected:
    void OnEnable() override;
    /// Also cancels the calls still to come: one of them after the unlock would lock the UI for good.
    void OnDisable() override;
};
