/*
 * Reads the owner's name at the call, so a renamed object reports under its new name.
 */
#include "game/services/analytics/ASAnalyticsReport.h"

#include "engine/core/SceneObject.h"
#include "game/services/analytics/VFTAnalytics.h"

void ASAnalyticsReport::LogEvent() { VFTAnalytics::LogEvent(Owner().Name()); }
