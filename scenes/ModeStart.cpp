/*
 * Makes a menu button start a run in a given mode. A press first checks the lives: with at least
 * one, the mode is set and its change callback restarts the gameplay screen, or shows the end of
 * the game if normal mode is finished; with none, the no-more-lives popup opens.
 */
#include "scenes/ModeStart.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "game/core/ChangeGamePlayMode.h"
#include "game/inventory/ActionIfThereIsPackageable.h"
#include "game/ui/InitUIFlow.h"
#include "scenes/Navigation.h"

namespace scenes {

void ModeStart::Wire(engine::Button& button, GameMode mode, VFTGameManager& gameManager, ORBPackageable& lives) {
    auto& object = button.Owner();
    auto& change = object.AddComponent<ChangeGamePlayMode>();
    change.gamePlayMode = mode;
    change.onModeChange.Add([mode, manager = engine::Handle<VFTGameManager>(&gameManager)] {
        // Choosing a mode from a menu starts a new run, also when that mode is still set from the
        // last one (the mode itself is kept as it is).
        VFTGameManager::ResetInfiniteVariables();
        // Only normal mode has an end, so the other modes go on to the restart.
        if (mode == GameMode::NormalMode && manager && manager->HasFinishedGame()) {
            if (manager->showUIGameEnd) manager->showUIGameEnd->ActivateObjects(true);
            return;
        }
        RestartGamePlay();
    });
    auto& check = object.AddComponent<ActionIfThereIsPackageable>();
    check.packageable = &lives;
    check.minQuantity = 1.0f;
    // No upper limit: any count from one life up passes.
    check.maxQuantity = std::numeric_limits<float>::max();
    check.onQuatityOk.Add([change = engine::Handle<ChangeGamePlayMode>(&change)] {
        if (change) change->ChangeMode();
    });
    check.onNotHaveEnoughtQuatity.Add([manager = engine::Handle<VFTGameManager>(&gameManager)] {
        if (manager && manager->showUINoMoreLives) manager->showUINoMoreLives->ActivateObjects(true);
    });
    button.OnClick().Add([check = engine::Handle<ActionIfThereIsPackageable>(&check)] {
        if (check) check->CheckPackageable();
    });
}

void ModeStart::RestartGamePlay() {
    InitUIFlow* registry = InitUIFlow::Instance();
    engine::SceneObject* gamePlay = registry ? registry->GetUI(ObjectsNames::UI_GamePlay) : nullptr;
    // Hidden first, so that a screen still active from the last run is activated anew below, not
    // left running.
    if (gamePlay && gamePlay->ActiveSelf()) gamePlay->SetActive(false);
    ShowMainScreen(ObjectsNames::UI_GamePlay);
}

}  // namespace scenes
