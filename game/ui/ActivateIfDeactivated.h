#pragma once

#include <vector>

#include "engine/core/Component.h"

/// Flips objects between shown and hidden.
class ActivateIfDeactivated : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> objects;

    /// Inverts each object's own active flag; objects that are gone are passed over.
    void ChangeVisibility();
};
