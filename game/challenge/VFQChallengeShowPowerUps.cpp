/*
 * Switches the power-up bar's parent off when the row being played in challenge mode has
 * powerUpActives at 0, and on in the other cases.
 */
#include "game/challenge/VFQChallengeShowPowerUps.h"

#include "game/challenge/ChallengeRowInPlay.h"

namespace Challenge {

void VFQChallengeShowPowerUps::Refresh() {
    if (!powerUpsParent) return;
    bool shown = true;
    if (VFTGameManager::GetGameMode() == GameMode::ChallengeMode && gameManager) {
        const auto* played = dynamic_cast<const ChallengeRowInPlay*>(gameManager->actualChallengeRow.get());
        shown = !played || played->Row().powerUpActives != 0;
    }
    powerUpsParent->SetActive(shown);
}

}  // namespace Challenge
