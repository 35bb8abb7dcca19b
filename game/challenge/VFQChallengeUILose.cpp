/*
 * Shows the lost challenge's title and difficulty from the panel's row, while the retry button
 * depends on the attempts held by the game manager's challenge in play. Leaving the screen hands
 * over to the manager's LoseChallengeResetVariables.
 */
#include "game/challenge/VFQChallengeUILose.h"

#include "engine/core/World.h"
#include "game/challenge/VFQChallengeUIInfo.h"

namespace Challenge {

void VFQChallengeUILose::Refresh() {
    VFQChallenge* panel = VFQChallenge::FindWithChallenge(GetWorld(), true);
    if (!panel) return;
    const ChallengeRow& row = *panel->ActualChallenge();
    VFQChallengeUIInfo::ShowDifficulty(row, stars.Get(), difficulty.Get());
    if (title) title->SetTranslationKey(VFQChallengeUIInfo::TitleKey(row));
    if (showAd) showAd->SetActive(ContinuesWithVideo(row.monetization) && videosAvailable);
    const ChallengeInPlay* played = gameManager ? gameManager->actualChallengeRow.get() : nullptr;
    // With no manager or no challenge in play the retry is hidden.
    if (retry) retry->SetActive(played && played->RepeatFail() > 0);
}

void VFQChallengeUILose::OnBackgroundPushed() {
    if (gameManager) gameManager->LoseChallengeResetVariables();
}

}  // namespace Challenge
