/*
 * Compares an item's quantity with two inclusive limits, on request or on activation.
 */
#include "game/inventory/CheckPackageableQuantity.h"

#include "engine/core/Log.h"

void CheckPackageableQuantity::OnEnable() {
    if (checkOnActivate) Check();
}

void CheckPackageableQuantity::Check() {
    const ORBPackageable* item = _packageableToCheck.Get();
    if (!item) {
        engine::Log::Error("CheckPackageableQuantity has no item on " + Name());
        return;
    }
    // One reading serves both tests, so a handler of the first event that changes the quantity
    // does not affect the second.
    const float quantity = item->GetQuantity();
    if (quantity <= lessOrEqualThan) onLessOrEqualThan.Invoke();
    if (quantity >= greaterOrEqualThan) onGreaterOrEqualThan.Invoke();
}
