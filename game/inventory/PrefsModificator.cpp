/*
 * Adjusts a saved counter by reading, adding and writing back, with no lower bound: an absent
 * counter reduced by one becomes -1.
 */
#include "game/inventory/PrefsModificator.h"

#include "engine/core/World.h"

void PrefsModificator::OnEnable() {
    if (subOnActivate) AddInt(-1);
}

void PrefsModificator::AddInt(int quantity) {
    engine::PreferenceStore& prefs = GetWorld().Prefs();
    prefs.SetInt(key, prefs.GetInt(key, 0) + quantity);
}
