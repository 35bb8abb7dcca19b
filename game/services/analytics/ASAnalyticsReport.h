#pragma once

#include "engine/core/Component.h"

/// Reports a free-form event named after its scene object when LogEvent is called.
class ASAnalyticsReport : public engine::Component {
public:
    void LogEvent();
};
