#pragma once

#include "engine/core/Component.h"

/// Starts the app-events service as the game starts and tells it the app is active. While the
/// service covers the game, the game holds still.
class FacebookAnalyticsInit : public engine::Component {
protected:
    void OnCreate() override;

private:
    /// The time scale before the service covered the game, given back when it uncovers it.
    double timeScaleBeforeHidden_ = 1.0;
    bool hidden_ = false;
};
