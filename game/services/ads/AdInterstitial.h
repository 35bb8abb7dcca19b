#pragma once

#include <string>

#include "engine/core/EventList.h"

/// One full-screen ad of the ads service. Its events arrive on later frames, never inside the call
/// that caused them.
class AdInterstitial {
public:
    virtual ~AdInterstitial() = default;

    engine::EventList<> onLoaded;
    engine::EventList<const std::string&> onFailedToLoad;
    engine::EventList<> onOpening;
    engine::EventList<> onClosed;

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows it if it has loaded; does nothing otherwise.
    virtual void Show() = 0;
    /// Takes it off for good; no event follows.
    virtual void Destroy() = 0;

    /// Drops every handler, so nothing more reaches whoever listened.
    void DetachAll() {
        onLoaded.Clear();
        onFailedToLoad.Clear();
        onOpening.Clear();
        onClosed.Clear();
    }
};
