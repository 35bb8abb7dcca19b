#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "game/inventory/ORBPackageable.h"

/// One prize of AddRandomPackageable and what the scene shows when it is drawn.
struct PackageableSelected {
    engine::Handle<ORBPackageable> packageable;
    engine::EventList<> onPackageSelected;
};
