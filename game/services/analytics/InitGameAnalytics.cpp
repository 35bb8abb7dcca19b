/*
 * Starts design events from the create hook; asking for the services here also installs the
 * default backend when none is set yet.
 */
#include "game/services/analytics/InitGameAnalytics.h"

#include "engine/core/World.h"
#include "game/services/analytics/AnalyticsServices.h"

void InitGameAnalytics::OnCreate() { AnalyticsServices::Of(GetWorld()).InitializeDesignEvents(); }
