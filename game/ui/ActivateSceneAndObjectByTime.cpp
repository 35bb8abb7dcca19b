#include "game/ui/ActivateSceneAndObjectByTime.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/RoutineCaller.h"
#include "game/ui/InitUIFlow.h"

namespace {

/// What one delayed show or hide needs, copied when it starts: the routine may outlive the
/// component that asked for it.
struct Request {
    ActivateSceneObjectInTime entry;
    bool activate = false;
    bool forceCache = false;
    std::string requesterName;
};

engine::SceneObject* RegisteredPopUp(ObjectsNames name) {
    InitUIFlow* registry = InitUIFlow::Instance();
    return registry ? registry->GetUI(name) : nullptr;
}

engine::Routine ShowOrHideInTime(Request request) {
    co_await engine::WaitForSeconds(request.entry.timeInSeconds);
    // The popup found is kept in this copy only: the next call looks it up again.
    engine::Handle<engine::SceneObject> popUp = request.entry.objectCachedToActivate;
    if (!popUp) {
        co_await engine::WaitForEndOfFrame();
        popUp = RegisteredPopUp(request.entry.objectToLoadName);
        if (!popUp && (request.activate || request.forceCache)) {
            ActivateSceneAndObjectByTime::ActivateScene(ToString(request.entry.sceneToLoadIfNotCachedName));
            // The new scene's reports register its popups before the next frame's updates.
            co_await engine::WaitForEndOfFrame();
            popUp = RegisteredPopUp(request.entry.objectToLoadName);
        }
    }
    if (popUp) {
        popUp->SetActive(request.activate);
    } else if (request.activate) {
        engine::Log::Error(request.requesterName + "THERE IS NO OBJECT IN SCENE " +
                           ToString(request.entry.sceneToLoadIfNotCachedName) + " with the name " +
                           ToString(request.entry.objectToLoadName) + " True");
    }
}

}  // namespace

void ActivateSceneAndObjectByTime::ActivateObjects(bool activate) {
    if (!objectsToActivate) return;
    StartEntries(objectsToActivate, activate);
    StartEntries(objectsToDeactivate, !activate);
}

void ActivateSceneAndObjectByTime::StartEntries(const Entries& entries, bool activate) {
    if (!entries) return;
    for (const ActivateSceneObjectInTime& entry : *entries) {
        engine::Component* host = RoutineCaller::Instance();
        if (!host && Owner().ActiveInHierarchy()) host = this;
        if (host) host->StartRoutine(ShowOrHideInTime({entry, activate, forceCache, Name()}));
    }
}

void ActivateSceneAndObjectByTime::ActivateScene(const std::string& destinationScene) {
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    if (!scenes.IsLoaded(destinationScene))
        scenes.LoadScene(destinationScene, engine::SceneManager::LoadMode::Additive);
}
