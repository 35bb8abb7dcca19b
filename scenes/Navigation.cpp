#include "scenes/Navigation.h"

#include <cassert>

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
    // The level's tutorial bubble goes with the level: left open it would sit over the menu and over every popup
    // opened after it. The level's action shows it again when the level is played again.
    if (screen == ObjectsNames::UI_MainMenu) {
        if (engine::SceneObject* bubble = registry->GetUI(ObjectsNames::UI_TutorialTemplate)) bubble->SetActive(false);
    }
    if (engine::SceneObject* shown = registry->GetUI(screen)) shown->SetActive(true);
}

void BackToFreshMenu() {
    InitUIFlow* registry = InitUIFlow::Instance();
    if (!registry) return;
    if (engine::SceneObject* settings = registry->GetUI(ObjectsNames::UI_Settings)) settings->SetActive(false);
    // Shown again, the menu reads its counters and the level reached afresh.
    if (engine::SceneObject* menu = registry->GetUI(ObjectsNames::UI_MainMenu)) menu->SetActive(false);
    ShowMainScreen(ObjectsNames::UI_MainMenu);
}

ActivateSceneObjectInTime PopupOpening(const PopupRow& row) {
    assert(row.scene && "a popup that opens is held by a scene");
    ActivateSceneObjectInTime opening;
    opening.objectToLoadName = row.name;
    opening.sceneToLoadIfNotCachedName = *row.scene;
    opening.timeInSeconds = row.delay;
    return opening;
}

ActivateSceneAndObjectByTime& AddPopupOpener(engine::SceneObject& host, ObjectsNames popup) {
    const PopupRow* row = PopupCatalogue::Find(popup);
    assert(row && "a popup opened from a screen is listed in the popup catalogue");
    ActivateSceneObjectInTime opening = PopupOpening(*row);
    opening.timeInSeconds = 0.0f;  // a tap opens it at once
    auto& open = host.AddComponent<ActivateSceneAndObjectByTime>();
    open.objectsToActivate = std::vector{opening};
    return open;
}

ActivateSceneAndObjectByTime& OpenOnClick(engine::Button& button, ObjectsNames popup) {
    auto& open = AddPopupOpener(button.Owner(), popup);
    button.OnClick().Add([open = engine::Handle<ActivateSceneAndObjectByTime>(&open)] {
        if (open) open->ActivateObjects(true);
    });
    return open;
}

void ReportToRegistry(ReportCachedUIToInitUIFlow& report, engine::SceneObject& object, ObjectsNames name) {
    ActivateSceneObjectInTime entry;
    entry.objectCachedToActivate = &object;
    entry.objectToLoadName = name;
    report._uisLoadedInThisScene.push_back(entry);
}

}  // namespace scenes
