#pragma once

#include <string>

#include "engine/core/Component.h"

/// Reports a free-form event named `text` on the first `timesToShowEvent` calls of LogEvent in
/// this run.
class ASAnalyticsReportByStringTimes : public engine::Component {
public:
    std::string text;
    /// Counts down with each call; not stored.
    int timesToShowEvent = 1;

    void LogEvent();
};
