/*
 * Funnels each change through ActivateNow, where the lock is tested before the stored value, so a
 * locked object stays hidden even after SetActivate(true).
 */
#include "game/ui/ForceDeactivate.h"

void ForceDeactivate::SetActivate(bool activate) {
    activate_ = activate;
    ActivateNow();
}

void ForceDeactivate::ActivateNow() {
    if (forceDeactivate && !test) {
        // The state is read before SetActive(false); afterwards the object would always report
        // that it was off.
        InvokeOnDeactivate(Owner().ActiveSelf());
        Owner().SetActive(false);
        return;
    }
    if (activate_) {
        onActivate.Invoke();
    } else {
        InvokeOnDeactivate(Owner().ActiveSelf());
    }
    Owner().SetActive(activate_);
}

void ForceDeactivate::ForceDeactivateNow() {
    forceDeactivate = true;
    ActivateNow();
}

void ForceDeactivate::InvokeOnDeactivate(bool activeSelf) {
    if (activeSelf) {
        onDeactivateWasActive.Invoke();
    } else {
        onDeactivateWasNotActive.Invoke();
    }
}
