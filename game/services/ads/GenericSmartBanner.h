#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

class AdBanner;

/// A banner of its own (at the bottom), made on its first show and shown once its ad arrives.
class GenericSmartBanner : public engine::Component {
public:
    enum class AdPosition { Top, Bottom };

    engine::EventList<> onAdFailedToLoad;
    engine::EventList<> onAdShow;
    AdPosition adposion = AdPosition::Bottom;
    std::string appIDAndroid;
    std::string appIDIOS;
    std::string adUnitIdAndroid;
    std::string adUnitIdIOS;

    void ShowBanner();
    std::shared_ptr<AdBanner> RequestBanner();
    void DismissBanner();
    void DestroyBanner();
    const std::shared_ptr<AdBanner>& BannerView() const { return bannerView; }

    void HandleOnAdLoaded() {}
    void HandleOnAdLoadedShow();
    void HandleOnAdFailedToLoad() { onAdFailedToLoad.Invoke(); }
    void HandleOnAdOpened() {}
    void HandleOnAdClosed() {}
    void HandleOnAdLeavingApplication() {}

protected:
    void OnStart() override;
    void OnDestroy() override { DestroyBanner(); }

private:
    std::shared_ptr<AdBanner> bannerView;
    engine::ListenerToken loadedToken_ = 0;
    /// Whether the banner is to be seen once its ad arrives (a dismissal while it loads holds).
    bool wanted_ = false;
};
