#pragma once

#include "engine/core/Component.h"

/// Reports a free-form event named after its scene object each time it becomes active (a popup
/// opening).
class ASAnalyticsReportEnabled : public engine::Component {
protected:
    void OnEnable() override;
};
