#pragma once

#include "game/services/ads/AdEvents.h"

/// One full-screen ad of the ads service.
class AdInterstitial : public AdEvents {
public:
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows it if it has loaded; does nothing otherwise.
    virtual void Show() = 0;
    /// Takes it off for good; no event follows.
    virtual void Destroy() = 0;
};
