/*
 * Passes a share on to the facade, and does nothing while no facade exists.
 */
#include "game/services/analytics/CallVFTAnalyticsShareNoMoreLives.h"

#include "game/services/analytics/VFTAnalytics.h"

void CallVFTAnalyticsShareNoMoreLives::Share() {
    if (VFTAnalytics* facade = VFTAnalytics::Instance()) facade->EventShareNoMoreLives();
}
