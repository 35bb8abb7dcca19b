/*
 * On activation, applies the shared show-and-hide rule with the challenge mode as the matching
 * one.
 */
#include "game/core/VFQDisableOnChallengeMode.h"

#include "game/core/VFTGameManager.h"

void VFQDisableOnChallengeMode::OnEnable() {
    VFQDisableOnGamePlayMode::SetObjectsByMode(enableOnChallengeMode, disableOnChallengeMode,
                                               VFTGameManager::GetGameMode() == GameMode::ChallengeMode);
}
