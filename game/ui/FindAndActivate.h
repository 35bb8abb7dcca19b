#pragma once

#include <string>

#include "engine/core/Component.h"

/// Switches an object found by name. The engine finds active objects only, so the object must
/// be seen once while it is on; from then on the cached object can be switched on again.
class FindAndActivate : public engine::Component {
public:
    std::string sceneObjectName;
    /// The last answer of a lookup (run time).
    engine::Handle<engine::SceneObject> sceneObjectCached;

    void FindAndActivateNow() { FindAndActivateNow(true); }
    void FindAndDeactivateNow() { FindAndActivateNow(false); }
    void FindAndActivateNow(bool activate);
    /// The cached object, or else the active object named `name` (the answer is cached).
    engine::SceneObject* FindSceneObjectByNameNow(const std::string& name);
};
