/*
 * Counts calls and requests an interstitial once the count has reached showAdPerLevel.
 */
#include "game/services/ads/GenericShowIntertitialCount.h"

#include "game/services/ads/GenericEnableAds.h"

bool GenericShowIntertitialCount::ShowIntertitialIfCount() {
    bool requested = false;
    if (showAdPerLevel >= 0 && showIntertitialActualCount >= showAdPerLevel) {
        showIntertitialActualCount = 0;
        GenericEnableAds::Instance().RequestInterstitial(true);
        requested = true;
    }
    // The requesting call counts too: with showAdPerLevel = 2, calls 3, 5 and 7 request.
    ++showIntertitialActualCount;
    return requested;
}
