#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/inventory/ORBPackageable.h"

/// Compares an item's quantity with two limits; both events may fire for one check.
class CheckPackageableQuantity : public engine::Component {
public:
    engine::Handle<ORBPackageable> _packageableToCheck;
    /// Check each time the component becomes active.
    bool checkOnActivate = false;
    float greaterOrEqualThan = 0.0f;
    engine::EventList<> onGreaterOrEqualThan;
    float lessOrEqualThan = 0.0f;
    engine::EventList<> onLessOrEqualThan;

    /// Less-or-equal fires first, then greater-or-equal.
    void Check();

protected:
    void OnEnable() override;
};
