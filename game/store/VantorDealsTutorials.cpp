/*
 * Asks the game manager to run the tutorial action when the level, the star count and the lives
 * used all call for it.
 */
#include "game/store/VantorDealsTutorials.h"

#include "game/services/analytics/VFTAnalytics.h"

bool VantorDealsTutorials::DealDue() const {
    if (!VFTAnalytics::Instance() || VFTGameManager::GetGameMode() != GameMode::NormalMode) return false;
    const int level = VFTGameManager::ActualLevel(true);
    if (level > MAX_LEVEL_TO_SHOW_DEAL || !stars || stars->GetQuantity() <= 0.0f) return false;
    // Level 15 passes at once; level 16 needs more than one life used.
    return level <= MAX_LEVEL_TO_SHOW_DEAL_ALWAYS || VFTAnalytics::LivesUsedInActualLevel() > 1;
}

void VantorDealsTutorials::ShowDeal() {
    if (gameManager && DealDue()) gameManager->ExecuteAction(SHOW_DEAL_ACTION);
}
