#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/inventory/PackageableAdded.h"

/// Adds several amounts at once, each to its own item with its own outcome events.
class AddPackageableValues : public engine::Component {
public:
    std::vector<PackageableAdded> packageablesToAdd;

    /// In list order; each entry's event fires before its quantity is stored.
    void AddValues();
};
