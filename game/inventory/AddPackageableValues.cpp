/*
 * Works through a list of amounts in order. PackageableAddition weighs each one against the
 * quantity its item holds at that moment, the matching outcome event fires, and the result goes to
 * SetQuantity.
 */
#include "game/inventory/AddPackageableValues.h"

#include "engine/core/Log.h"
#include "game/inventory/PackageableAddition.h"

void AddPackageableValues::AddValues() {
    for (const PackageableAdded& entry : packageablesToAdd) {
        ORBPackageable* item = entry.packageableToAdd.Get();
        if (!item) {
            engine::Log::Error("AddPackageableValues has an entry without an item on " + Name());
            continue;
        }
        const auto addition = PackageableAddition::Of(*item, entry.valueToAdd);
        switch (addition.outcome) {
            case PackageableAddition::Outcome::NotEnough:
                entry.onNotEnoughtQuantity.Invoke();
                break;
            case PackageableAddition::Outcome::MoreThanMax:
                entry.onHaveMoreThanMax.Invoke();
                break;
            case PackageableAddition::Outcome::HasEnough:
                entry.onHasEnoughtQuantity.Invoke();
                break;
        }
        // Stored inside the loop so that a later entry for the same item builds on it: from 5
        // without a maximum, +3 and then -2 store 8 and then 6.
        item->SetQuantity(addition.quantity);
    }
}
