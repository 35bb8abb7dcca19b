#pragma once

#include <vector>

#include "engine/core/Component.h"

/// The list FindAndActivateCached searches: objects that must be found by name even while they
/// are off (the engine's own find sees active objects only).
class FindAndActivateCachedObjectToFind : public engine::Component {
public:
    /// The list that lookups read, or none before the first one started (or once it is gone).
    static FindAndActivateCachedObjectToFind* Instance();

    /// Authored entries; the instance's own object and those of later ones are added at start.
    std::vector<engine::Handle<engine::SceneObject>> gameObjectsToFind;

protected:
    /// The first to start becomes the instance; a later one adds its own object and authored
    /// entries to the instance's list, so every listed object can be found.
    void OnStart() override;
};
