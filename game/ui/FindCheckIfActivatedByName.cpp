/*
 * Looks an object up by name, caches it and reports its state through one of two events.
 */
#include "game/ui/FindCheckIfActivatedByName.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void FindCheckIfActivatedByName::FindAndCheckNow() {
    const engine::SceneObject* object = FindSceneObjectByNameNow(gameObjectToFindName);
    if (!object) {
        engine::Log::Warning("We did not found " + gameObjectToFindName);
        onIsDeactivated.Invoke();
    } else if (object->ActiveSelf()) {
        // ActiveSelf reads the object's own switch, so an object that is on under a switched-off
        // parent still counts as active here.
        onIsActive.Invoke();
    } else {
        onIsDeactivated.Invoke();
    }
}

engine::SceneObject* FindCheckIfActivatedByName::FindSceneObjectByNameNow(const std::string& sceneObjectName) {
    if (!gameObjectToFindAndCheckCached)
        gameObjectToFindAndCheckCached = GetWorld().Scenes().FindObject(sceneObjectName);
    return gameObjectToFindAndCheckCached.Get();
}
