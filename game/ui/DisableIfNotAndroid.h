#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Keeps phone-only parts of a screen (games services, sharing) where the build offers them:
/// on activation it runs `onActivateAndroid` there, and elsewhere hides its own object.
class DisableIfNotAndroid : public engine::Component {
public:
    engine::EventList<> onActivateAndroid;

    /// The builds that offer what the phone does. The desktop build has a local backend for every
    /// phone service, so it counts as one of them.
    static bool IsSupportedPlatform() { return true; }

protected:
    void OnEnable() override;
};
