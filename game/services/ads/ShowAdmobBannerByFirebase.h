#pragma once

#include "engine/core/Component.h"
#include "game/services/ads/GenericSmartBanner.h"

/// A banner shown only from the remote banner level on; below it the banner is destroyed.
class ShowAdmobBannerByFirebase : public engine::Component {
public:
    engine::Handle<GenericSmartBanner> banner;
    bool showOnActivate = true;
    bool dismissOnDeactivate = true;

    void ShowBannerByLevel();
    void DismissBannerByLevel();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
