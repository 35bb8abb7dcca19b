/*
 * Searches once and keeps the object; while that handle is live, a call with another name still
 * gets the cached object.
 */
#include "game/ui/FindAndActivate.h"

#include "engine/core/World.h"

void FindAndActivate::FindAndActivateNow(bool activate) {
    if (engine::SceneObject* object = FindSceneObjectByNameNow(sceneObjectName)) object->SetActive(activate);
}

engine::SceneObject* FindAndActivate::FindSceneObjectByNameNow(const std::string& name) {
    if (!sceneObjectCached) sceneObjectCached = GetWorld().Scenes().FindObject(name);
    return sceneObjectCached.Get();
}
