/*
 * Tells the game manager, if one is set, that the game is finished each time the panel is enabled.
 */
#include "scenes/EndGamePanel.h"

namespace scenes {

void EndGamePanel::OnEnable() {
    if (gameManager) gameManager->MarkGameFinished();
}

}  // namespace scenes
