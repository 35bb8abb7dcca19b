#pragma once

#include "game/inventory/ORBPackageable.h"

/// What adding an amount to an item comes to, under the rules the add components share: never
/// below zero, capped at a positive maximum, and never reported as a success that the item
/// refuses to store.
struct PackageableAddition {
    enum class Outcome { HasEnough, NotEnough, MoreThanMax };

    Outcome outcome = Outcome::HasEnough;
    /// The quantity to hand to SetQuantity.
    float quantity = 0.0f;

    static PackageableAddition Of(const ORBPackageable& item, float valueToAdd);
};
