#pragma once

#include "engine/core/World.h"
#include "game/services/analytics/AppEventsAnalytics.h"
#include "game/services/analytics/CustomEventAnalytics.h"
#include "game/services/analytics/DesignEventAnalytics.h"
#include "game/services/analytics/ParameterEventAnalytics.h"

/// The analytics services the game reports to, installed in the world: the three that receive
/// events and the app-events service that is only started. The app's files, or another backend in
/// tests.
class AnalyticsServices : public engine::WorldService,
                          public CustomEventAnalytics,
                          public ParameterEventAnalytics,
                          public DesignEventAnalytics,
                          public AppEventsAnalytics {
public:
    /// The installed backend; the JSON-lines files of the data folder when none was set.
    static AnalyticsServices& Of(engine::World& world);
};
