#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"

/// Switches two sets of objects at once, one on and the other off (or the other way round).
class ActivateObjects : public engine::Component {
public:
    using Objects = std::optional<std::vector<engine::Handle<engine::SceneObject>>>;

    Objects activateObjects = std::vector<engine::Handle<engine::SceneObject>>{};
    Objects unactivateObjects = std::vector<engine::Handle<engine::SceneObject>>{};
    bool activate = true;

    /// `activateObjects` to `active`, then `unactivateObjects` to the opposite; objects that
    /// are gone are passed over.
    void Activate(bool active);
    void ActivateObjectsNow() { Activate(activate); }
    void UnactivateObjectsNow() { Activate(!activate); }
};
