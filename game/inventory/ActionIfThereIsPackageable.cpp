/*
 * Compares an item's quantity with two limits and fires one of three events, unless the current
 * mode is disabled or the item is missing.
 */
#include "game/inventory/ActionIfThereIsPackageable.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/VFTGameManager.h"

void ActionIfThereIsPackageable::CheckPackageable() {
    if (std::ranges::find(disableBehaviourModes, VFTGameManager::GetGameMode()) != disableBehaviourModes.end()) return;
    const ORBPackageable* item = packageable.Get();
    if (!item) {
        engine::Log::Error("ActionIfThereIsPackageable has no item on " + Name());
        return;
    }
    const float quantity = item->GetQuantity();
    // With limits 1 and 5, 0.5 is too little, 5 is fine and 6 is too much.
    if (quantity < minQuantity) {
        onNotHaveEnoughtQuatity.Invoke();
    } else if (quantity > maxQuantity) {
        onHaveTooMuchQuantity.Invoke();
    } else {
        onQuatityOk.Invoke();
    }
}
