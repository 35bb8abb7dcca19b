#pragma once

#include "engine/core/Component.h"

/// Starts the design-events service as the game starts.
class InitGameAnalytics : public engine::Component {
protected:
    void OnCreate() override;
};
