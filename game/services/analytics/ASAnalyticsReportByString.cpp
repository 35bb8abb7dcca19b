/*
 * Hands the facade the text as it stands at the moment of the call.
 */
#include "game/services/analytics/ASAnalyticsReportByString.h"

#include "game/services/analytics/VFTAnalytics.h"

void ASAnalyticsReportByString::LogEvent() { VFTAnalytics::LogEvent(text); }
