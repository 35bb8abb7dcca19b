#pragma once

#include <string>

#include "engine/core/Component.h"

/// Reports a free-form event named `text` when LogEvent is called.
class ASAnalyticsReportByString : public engine::Component {
public:
    std::string text;

    void LogEvent();
};
