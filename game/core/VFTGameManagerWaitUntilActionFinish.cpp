/*
 * Clears the manager's wait flag when this component is disabled.
 */
#include "game/core/VFTGameManagerWaitUntilActionFinish.h"

#include "game/core/VFTGameManager.h"

void VFTGameManagerWaitUntilActionFinish::OnDisable() {
    if (gameManger) gameManger->SetWaitUntilActionFinish(false);
}
