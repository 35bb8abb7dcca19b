#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

/// The store's opening, with whether the store button showed its badge.
class CallVFTAnalyticsStoreWithBadgeNumber : public engine::Component {
public:
    engine::Handle<engine::SceneObject> badgeNumber;

    void EventStoreOpened(const std::string& previousScreen);
};
