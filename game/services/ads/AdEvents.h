#pragma once

#include <string>

#include "engine/core/EventList.h"

/// The events every ad of the ads service reports. They arrive on later frames, never inside the
/// call that caused them.
class AdEvents {
public:
    virtual ~AdEvents() = default;

    engine::EventList<> onLoaded;
    engine::EventList<const std::string&> onFailedToLoad;
    engine::EventList<> onOpening;
    engine::EventList<> onClosed;

    /// Drops every handler, so nothing more reaches whoever listened.
    virtual void DetachAll() {
        onLoaded.Clear();
        onFailedToLoad.Clear();
        onOpening.Clear();
        onClosed.Clear();
    }
};
