#pragma once

#include <string>

#include "game/services/ads/AdEvents.h"

/// The single rewarded-video object of the ads service.
class AdRewardedVideo : public AdEvents {
public:
    engine::EventList<> onStarted;
    /// The video earned its reward (played to its end).
    engine::EventList<> onRewarded;
    engine::EventList<> onLeftApplication;

    /// Starts loading a video of `unitId`.
    virtual void Load(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded video; does nothing when none is loaded.
    virtual void Show() = 0;
};
