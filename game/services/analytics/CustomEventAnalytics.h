#pragma once

#include <string>

#include "game/services/analytics/AnalyticsParameter.h"

/// The platform's analytics: custom events with a name and, optionally, a parameter map.
class CustomEventAnalytics {
public:
    virtual ~CustomEventAnalytics() = default;
    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};
