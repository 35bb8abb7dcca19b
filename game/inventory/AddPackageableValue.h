#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/inventory/ORBPackageable.h"

/// Adds (or, with a negative amount, spends) a fixed amount of one item, for buttons and popups.
class AddPackageableValue : public engine::Component {
public:
    engine::Handle<ORBPackageable> packageableToAdd;
    /// Fires after the new quantity is stored, only when the item could pay and take it.
    engine::EventList<> onHasEnoughtQuantity;
    /// Fires before 0 is stored, when the item could not pay.
    engine::EventList<> onNotEnoughtQuantity;
    /// Fires before the maximum is stored (or, for an item that refuses the sum, instead of a change).
    engine::EventList<> onHaveMoreThanMax;

    void AddValue(float valueToAdd);
};
