#pragma once

#include "engine/core/EventList.h"
#include "game/store/OnPackageableChange.h"

/// Turns an item's changes into event lists for the scenes.
class OnPackageableChangedListener : public OnPackageableChange {
public:
    engine::EventList<> onAdded;
    engine::EventList<> onChange;

    void OnAdded(ORBPackageable& packageableChanged) override;
    void OnChange(ORBPackageable& packageableChanged) override;
};
