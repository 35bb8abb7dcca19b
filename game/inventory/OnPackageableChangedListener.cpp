/*
 * Passes a watched item's two notifications on as events without arguments, so handlers are not
 * told which item changed.
 */
#include "game/inventory/OnPackageableChangedListener.h"

void OnPackageableChangedListener::OnAdded(ORBPackageable& packageableChanged) {
    (void)packageableChanged;
    onAdded.Invoke();
}

void OnPackageableChangedListener::OnChange(ORBPackageable& packageableChanged) {
    (void)packageableChanged;
    onChange.Invoke();
}
