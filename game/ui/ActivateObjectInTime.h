#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

/// One delayed switch of an object on or off.
struct ActivateObjectInTime {
    engine::Handle<engine::SceneObject> objectToActivate;
    float timeInSeconds = 0.0f;
};

/// A list of delayed switches that components may share (null: no list). Sharing is on purpose:
/// one component can hand its list to another, and later edits show in both.
using ActivateObjectInTimeList = std::shared_ptr<std::vector<ActivateObjectInTime>>;
