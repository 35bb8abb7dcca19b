#pragma once

#include "engine/core/Component.h"

/// Sits on a screen or popup and tells the analytics which screen the player is on: its own name
/// while it shows, and when it goes, the first canvas still showing.
class VFTAnalyticsSetScreen : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};
