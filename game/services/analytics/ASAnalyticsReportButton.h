#pragma once

#include "game/services/analytics/ASAnalyticsReport.h"

/// Reports every click of its object's button, named after the button's object.
class ASAnalyticsReportButton : public ASAnalyticsReport {
protected:
    void OnStart() override;
};
