#pragma once

#include <map>
#include <vector>

#include "game/inventory/ORBPackageable.h"
#include "game/inventory/ResetSaveGamePrefs.h"

/// Erases the saved game but keeps the quantities of some items (the coins bought, say).
/// The erase and the restore land in one frame, so the saved game never holds one without the
/// other.
class ResetAllButPackageables : public ResetSaveGamePrefs {
public:
    std::vector<engine::Handle<ORBPackageable>> _packageablesToPreserve;
    /// Item id -> the quantity kept across the last reset.
    std::map<int, float> idsQuantitiesDictionary;

    /// Does nothing at all when two preserved items share an id (one would overwrite the other).
    void ResetPrefs() override;
};
