#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/services/remote/VFQABTesting.h"

/// Lets a place show its full-screen ad only when the remote "fullAds" filter allows it.
class ShowFullBannerByFirebase : public engine::Component {
public:
    engine::EventList<> onCanLoadBanner;
    int requestId = VFQABTesting::FULL_ID;

    void CheckCanLoadBanner() {
        if (VFQABTesting::ShowFullAd(requestId)) onCanLoadBanner.Invoke();
    }
};
