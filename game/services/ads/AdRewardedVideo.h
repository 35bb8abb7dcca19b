#pragma once

#include <string>

#include "engine/core/EventList.h"

/// The single rewarded-video object of the ads service. Its events arrive on later frames, never
/// inside the call that caused them.
class AdRewardedVideo {
public:
    virtual ~AdRewardedVideo() = default;

    engine::EventList<> onLoaded;
    engine::EventList<const std::string&> onFailedToLoad;
    engine::EventList<> onOpening;
    engine::EventList<> onStarted;
    /// The video earned its reward (played to its end).
    engine::EventList<> onRewarded;
    engine::EventList<> onClosed;
    engine::EventList<> onLeftApplication;

    /// Starts loading a video of `unitId`.
    virtual void Load(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the loaded video; does nothing when none is loaded.
    virtual void Show() = 0;
};
