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

}  // namespace scenes
