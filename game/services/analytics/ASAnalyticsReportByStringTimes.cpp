/*
 * Reports until the countdown reaches zero; a call with an empty text sends nothing but still uses
 * up one count.
 */
#include "game/services/analytics/ASAnalyticsReportByStringTimes.h"

#include "game/services/analytics/VFTAnalytics.h"

void ASAnalyticsReportByStringTimes::LogEvent() {
    if (timesToShowEvent <= 0) return;
    if (!text.empty()) VFTAnalytics::LogEvent(text);
    --timesToShowEvent;
}
