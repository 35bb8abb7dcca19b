#include "scenes/Navigation.h"

#include "engine/core/SceneObject.h"
#include "game/ui/InitUIFlow.h"

namespace scenes {

void ShowMainScreen(ObjectsNames screen) {
    if (screen != ObjectsNames::UI_MainMenu && screen != ObjectsNames::UI_GamePlay) return;
    InitUIFlow* registry = InitUIFlow::Instance();
    if (!registry) return;
    const ObjectsNames other =
        screen == ObjectsNames::UI_MainMenu ? ObjectsNames::UI_GamePlay : ObjectsNames::UI_MainMenu;
    // Hide first, so the screen that shows starts after the other one has stopped.
    if (engine::SceneObject* hidden = registry->GetUI(other)) hidden->SetActive(false);
    if (engine::SceneObject* shown = registry->GetUI(screen)) shown->SetActive(true);
}

ActivateSceneAndObjectByTime& AddPopupOpener(engine::SceneObject& host, ObjectsNames popup, ScenesName scene) {
    auto& open = host.AddComponent<ActivateSceneAndObjectByTime>();
    open.objectsToActivate = std::vector{ActivateSceneObjectInTime{nullptr, popup, scene, 0.0f}};
    return open;
}

void ReportToRegistry(ReportCachedUIToInitUIFlow& report, engine::SceneObject& object, ObjectsNames name) {
    ActivateSceneObjectInTime entry;
    entry.objectCachedToActivate = &object;
    entry.objectToLoadName = name;
    report._uisLoadedInThisScene.push_back(entry);
}

}  // namespace scenes
