#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/inventory/PackageableSelected.h"
#include "game/inventory/RandomQuantity.h"

/// Gives a random amount of a randomly drawn item (prize boxes). The draw can be shown first
/// (InformRandomPackageable) and credited later (AddRandomPackageableNowWithoutInform).
class AddRandomPackageable : public engine::Component {
public:
    RandomQuantity randomQuantity;
    std::vector<PackageableSelected> packageables;
    /// The last informed draw, kept until it is credited.
    int randomQuantityToAdd = 0;
    PackageableSelected packageableSelected;

    /// Draws and adds at once (no capping), then invokes the drawn entry's event.
    void AddRandomPackageableNow();
    /// AddRandomPackageableNow after `timeToWait` seconds of game time.
    void AddRandomPackageableDelayed(float timeToWait);
    /// Draws and keeps the result, invoking the drawn entry's event, without adding anything.
    void InformRandomPackageable();
    /// Adds the kept draw; no event.
    void AddRandomPackageableNowWithoutInform();

private:
    /// Draws an amount and an entry; false (with a log line) when there is nothing to draw.
    bool Draw(int& amount, const PackageableSelected*& entry);
};
