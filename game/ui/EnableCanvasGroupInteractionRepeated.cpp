/*
 * Repeats the base class's lock on a timer, refilling the countdown on every activation.
 */
#include "game/ui/EnableCanvasGroupInteractionRepeated.h"

void EnableCanvasGroupInteractionRepeated::OnEnable() {
    EnableCanvasGroupInteraction::OnEnable();
    _timeToCallActual = _timeToCall;
    InvokeRepeating("DisableInteraction", _timeToWait, _timeToRepeat, [this] { DisableInteraction(); });
}

void EnableCanvasGroupInteractionRepeated::DisableInteraction() {
    SetInteractable(false);
    // Each call takes off one whatever the interval: 1.0 stops after the first call, 2.5 after the
    // third.
    _timeToCallActual -= 1.0f;
    if (_timeToCallActual <= 0.0f) CancelInvoke();
}

void EnableCanvasGroupInteractionRepeated::OnDisable() {
    CancelInvoke();
    EnableCanvasGroupInteraction::OnDisable();
}
