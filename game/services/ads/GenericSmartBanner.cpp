/*
 * Keeps at most one banner, created and loaded by the first ShowBanner() and reused until
 * DestroyBanner(). The wanted_ flag carries the latest show or dismiss across the load, so the
 * loaded handler knows whether to show.
 */
#include "game/services/ads/GenericSmartBanner.h"

#include "game/services/ads/AdsService.h"
#include "game/services/ads/GenericRewardedAds.h"

void GenericSmartBanner::OnStart() {
    GenericRewardedAds::InitMobileAds();
    if (!appIDAndroid.empty()) AdsService::Of(GetWorld()).Initialize(appIDAndroid);
}

void GenericSmartBanner::ShowBanner() {
    wanted_ = true;
    if (bannerView) {
        bannerView->Show();
        return;
    }
    bannerView = RequestBanner();
    // RequestBanner() registered the quiet handler; it is swapped for the showing one, which
    // relies on the loaded event not firing inside Load().
    bannerView->onLoaded.Remove(loadedToken_);
    loadedToken_ = bannerView->onLoaded.Add([this] { HandleOnAdLoadedShow(); });
}

std::shared_ptr<AdBanner> GenericSmartBanner::RequestBanner() {
    auto banner = AdsService::Of(GetWorld()).CreateBanner(adUnitIdAndroid);
    loadedToken_ = banner->onLoaded.Add([this] { HandleOnAdLoaded(); });
    banner->onFailedToLoad.Add([this](const std::string&) { HandleOnAdFailedToLoad(); });
    banner->onOpening.Add([this] { HandleOnAdOpened(); });
    banner->onClosed.Add([this] { HandleOnAdClosed(); });
    banner->onLeavingApplication.Add([this] { HandleOnAdLeavingApplication(); });
    banner->Load();
    return banner;
}

void GenericSmartBanner::HandleOnAdLoadedShow() {
    if (!bannerView || !wanted_) return;
    bannerView->Show();
    // Raised when the ad arrives; showing an existing banner again does not raise it.
    onAdShow.Invoke();
}

void GenericSmartBanner::DismissBanner() {
    wanted_ = false;
    if (bannerView) bannerView->Hide();
}

void GenericSmartBanner::DestroyBanner() {
    wanted_ = false;
    if (!bannerView) return;
    // The handlers capture this component, and others may still hold the shared banner, so they
    // are removed before it is let go.
    bannerView->DetachAll();
    bannerView->Destroy();
    bannerView.reset();
}
