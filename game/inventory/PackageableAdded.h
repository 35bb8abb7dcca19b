#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "game/inventory/ORBPackageable.h"

/// One entry of AddPackageableValues: an amount for one item and what to do with the outcome.
struct PackageableAdded {
    engine::Handle<ORBPackageable> packageableToAdd;
    float valueToAdd = 0.0f;
    engine::EventList<> onHasEnoughtQuantity;
    engine::EventList<> onNotEnoughtQuantity;
    engine::EventList<> onHaveMoreThanMax;
};
