#include "game/inventory/PackageableAddition.h"

PackageableAddition PackageableAddition::Of(const ORBPackageable& item, float valueToAdd) {
    const float total = item.GetQuantity() + valueToAdd;
    if (total < 0.0f) return {Outcome::NotEnough, 0.0f};
    if (item.maxQuantity > 0.0f && total > item.maxQuantity) return {Outcome::MoreThanMax, item.maxQuantity};
    // A maximum of 0 caps nothing here, yet the item itself refuses anything above it: the add
    // does not happen, so it must not be reported as done.
    if (!item.CanStore(total)) return {Outcome::MoreThanMax, total};
    return {Outcome::HasEnough, total};
}
