#pragma once

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

/// Draws the house ads above every screen and popup: the banner strip at the bottom and the
/// full-screen ad or rewarded video with its countdown, progress bar and close button.
class HouseAdsOverlay : public engine::Component {
public:
    static constexpr const char* Name = "HouseAds";
    /// Above every popup.
    static constexpr int Order = 100;
    static constexpr float BannerHeight = 64.0f;  // below the menu's last row

    static HouseAdsOverlay& Build(engine::Scene& scene);

    engine::Handle<engine::SceneObject> banner;
    engine::Handle<engine::Text> bannerIcon;
    engine::Handle<engine::Text> bannerText;
    engine::Handle<engine::SceneObject> screen;
    engine::Handle<engine::Text> screenIcon;
    engine::Handle<engine::Text> screenTitle;
    engine::Handle<engine::Text> countdown;
    engine::Handle<engine::SceneObject> progress;
    engine::Handle<engine::RectTransform> progressBar;
    engine::Handle<engine::SceneObject> closeButton;
    engine::Handle<engine::Text> closeLabel;

protected:
    void OnUpdate() override;
};

}  // namespace scenes
