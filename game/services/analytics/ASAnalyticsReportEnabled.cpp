/*
 * Reports from the enable hook, so no caller is needed, and reads the object's name afresh at each
 * activation.
 */
#include "game/services/analytics/ASAnalyticsReportEnabled.h"

#include "engine/core/SceneObject.h"
#include "game/services/analytics/VFTAnalytics.h"

void ASAnalyticsReportEnabled::OnEnable() { VFTAnalytics::LogEvent(Owner().Name()); }
