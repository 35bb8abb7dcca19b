/*
 * Switches the mode before invoking `onModeChange`, so listeners run after the change.
 */
#include "game/core/ChangeGamePlayMode.h"

#include "game/core/VFTGameManager.h"

void ChangeGamePlayMode::ChangeMode() {
    VFTGameManager::SetGameMode(gamePlayMode);
    onModeChange.Invoke();
}
