/*
 * Reports the store opening with the badge reduced to 1 or 0; a missing badge object, or one not
 * active in the hierarchy, counts as 0.
 */
#include "game/services/analytics/CallVFTAnalyticsStoreWithBadgeNumber.h"

#include "game/services/analytics/VFTAnalytics.h"

void CallVFTAnalyticsStoreWithBadgeNumber::EventStoreOpened(const std::string& previousScreen) {
    VFTAnalytics* facade = VFTAnalytics::Instance();
    if (!facade) return;
    facade->EventStoreOpened(badgeNumber && badgeNumber->ActiveInHierarchy() ? 1 : 0, previousScreen);
}
