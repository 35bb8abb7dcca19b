/*
 * Schedules the event list as a named delayed call at each activation.
 */
#include "game/ui/CallOnActivateDelay.h"

void CallOnActivateDelay::OnEnable() {
    Invoke("InvokeOnActivate", delay, [this] { InvokeOnActivate(); });
}
