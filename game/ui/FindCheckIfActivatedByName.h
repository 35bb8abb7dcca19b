#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Tells through its events whether an object found by name is on. Found as FindAndActivate
/// finds: the cached object first, otherwise an active object of that name.
class FindCheckIfActivatedByName : public engine::Component {
public:
    std::string gameObjectToFindName;
    engine::EventList<> onIsActive;
    engine::EventList<> onIsDeactivated;
    /// The last answer of a lookup (run time).
    engine::Handle<engine::SceneObject> gameObjectToFindAndCheckCached;

    /// `onIsActive` when the object is found and active; `onIsDeactivated` when it is inactive or
    /// not found (that also logs a warning).
    void FindAndCheckNow();
    engine::SceneObject* FindSceneObjectByNameNow(const std::string& sceneObjectName);
};
