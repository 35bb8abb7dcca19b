#pragma once

#include <string>

#include "engine/core/EventList.h"

/// One banner of the ads service. Its events arrive on later frames, never inside the call that
/// caused them.
class AdBanner {
public:
    virtual ~AdBanner() = default;

    engine::EventList<> onLoaded;
    engine::EventList<const std::string&> onFailedToLoad;
    engine::EventList<> onOpening;
    engine::EventList<> onClosed;
    engine::EventList<> onLeavingApplication;

    /// Starts loading an ad into the banner.
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Takes the banner off for good; no event follows.
    virtual void Destroy() = 0;

    /// Drops every handler, so nothing more reaches whoever listened.
    void DetachAll() {
        onLoaded.Clear();
        onFailedToLoad.Clear();
        onOpening.Clear();
        onClosed.Clear();
        onLeavingApplication.Clear();
    }
};
