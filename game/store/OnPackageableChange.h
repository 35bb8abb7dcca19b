#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/inventory/ORBPackageable.h"

class ORBStoreManager;

/// Base of the components that watch items: before its first frame it registers with
/// `storeManager` for each of `packageables`, which calls OnAdded at once and OnChange on every
/// change announced for that item from then on.
class OnPackageableChange : public engine::Component {
public:
    std::vector<engine::Handle<ORBPackageable>> packageables;
    engine::Handle<ORBStoreManager> storeManager;

    /// Once per item, when this listener is registered for it (show the current state here).
    virtual void OnAdded(ORBPackageable& packageableChanged) { (void)packageableChanged; }
    /// On every change announced for the item, also refused ones (the value may be unchanged).
    virtual void OnChange(ORBPackageable& packageableChanged) { (void)packageableChanged; }

protected:
    void OnStart() override;
};
