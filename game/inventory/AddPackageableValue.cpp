/*
 * Adds an amount to an item through PackageableAddition, whose outcome picks the event to fire and
 * whose quantity is stored in every case.
 */
#include "game/inventory/AddPackageableValue.h"

#include "engine/core/Log.h"
#include "game/inventory/PackageableAddition.h"

void AddPackageableValue::AddValue(float valueToAdd) {
    ORBPackageable* item = packageableToAdd.Get();
    if (!item) {
        engine::Log::Error("AddPackageableValue has no item on " + Name());
        return;
    }
    const auto addition = PackageableAddition::Of(*item, valueToAdd);
    switch (addition.outcome) {
        case PackageableAddition::Outcome::NotEnough:
            // Listeners run before the store, so they still read the old quantity, and anything
            // they set on this item is overwritten.
            onNotEnoughtQuantity.Invoke();
            item->SetQuantity(addition.quantity);
            break;
        case PackageableAddition::Outcome::MoreThanMax:
            onHaveMoreThanMax.Invoke();
            item->SetQuantity(addition.quantity);
            break;
        case PackageableAddition::Outcome::HasEnough:
            // Stored first here, so listeners read the new quantity.
            item->SetQuantity(addition.quantity);
            onHasEnoughtQuantity.Invoke();
            break;
    }
}
