#pragma once

#include "game/services/ads/AdEvents.h"

/// One banner of the ads service.
class AdBanner : public AdEvents {
public:
    engine::EventList<> onLeavingApplication;

    /// Starts loading an ad into the banner.
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Takes the banner off for good; no event follows.
    virtual void Destroy() = 0;

    void DetachAll() override {
        AdEvents::DetachAll();
        onLeavingApplication.Clear();
    }
};
