/*
 * Announces an unlocked challenge when CheckChallenge runs at exactly the level it asks for; a
 * player already past that level gets nothing, and the event is raised even if no system
 * notification is sent.
 */
#include "game/challenge/VFQChallengeNotification.h"

#include "engine/core/World.h"
#include "game/core/VFTGameManager.h"

namespace Challenge {

void VFQChallengeNotification::CheckChallenge() {
    if (!challenge || !challenge->ActualChallenge())
        challenge = VFQChallenge::FindWithChallenge(GetWorld(), true, true);
    if (!challenge || !challenge->ActualChallenge()) return;
    if (VFTGameManager::GetGameMode() != GameMode::NormalMode) return;
    if (VFTGameManager::ActualLevel() != challenge->ActualChallenge()->minLevelToActivate) return;
    if (sendSystemNotification && notificiation) notificiation->SendNotificationWithoutCancel();
    onUnlockChallengeEvent.Invoke();
}

}  // namespace Challenge
