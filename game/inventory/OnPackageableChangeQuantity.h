#pragma once

#include "engine/ui/Text.h"
#include "game/store/OnPackageableChange.h"

/// Shows an item's quantity in a label, from the moment it registers (3 shows as 3, 2.5 as 2.5).
class OnPackageableChangeQuantity : public OnPackageableChange {
public:
    engine::Handle<engine::Text> quantity;

    void OnAdded(ORBPackageable& packageableChanged) override { OnChange(packageableChanged); }
    void OnChange(ORBPackageable& packageableChanged) override;
};
