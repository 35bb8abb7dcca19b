/*
 * Finds the world's analytics backend and installs the default one on the first request, so later
 * calls share that instance.
 */
#include "game/services/analytics/AnalyticsServices.h"

#include <memory>

#include "game/services/analytics/JsonLinesAnalytics.h"

AnalyticsServices& AnalyticsServices::Of(engine::World& world) {
    if (auto* installed = world.FindService<AnalyticsServices>()) return *installed;
    return world.SetService<AnalyticsServices>(std::make_unique<JsonLinesAnalytics>(world));
}
