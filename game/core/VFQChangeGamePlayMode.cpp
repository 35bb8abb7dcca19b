/*
 * Passes the mode configured on the button to the game manager's class-wide mode setter.
 */
#include "game/core/VFQChangeGamePlayMode.h"

#include "game/core/VFTGameManager.h"

void VFQChangeGamePlayMode::ChangeGamePlayMode() { VFTGameManager::SetGameMode(gameMode); }
