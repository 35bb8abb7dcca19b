#pragma once

#include "engine/core/Component.h"

/// While its object is active: the shared banner, and an interstitial shown once it loads.
class ASEnableAdsOnActivate : public engine::Component {
public:
    void DisableAds();

protected:
    void OnEnable() override;
    void OnDisable() override { DisableAds(); }
};
