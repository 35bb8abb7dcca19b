/*
 * Keeps one banner and one interstitial in static pointers, driven by a facade made on first use
 * that gets its ads from AdsService. For the banner, a wanted flag decides whether an ad that
 * arrives later is shown. A new interstitial request replaces both the previous ad and its
 * callbacks.
 */
#include "game/services/ads/GenericEnableAds.h"

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/services/ads/AdsConfiguration.h"
#include "game/services/ads/AdsService.h"
#include "game/services/ads/GenericRewardedAds.h"

std::shared_ptr<AdBanner> GenericEnableAds::bannerView;
std::shared_ptr<AdInterstitial> GenericEnableAds::interstitial;
std::unique_ptr<GenericEnableAds> GenericEnableAds::instance;

// A friend of the facade, so the registrar's lambda can reach the private Reset through it.
struct GenericEnableAdsReset {
    static void Run() { GenericEnableAds::Reset(); }
};

namespace {
const engine::StaticState::Registrar resetFacade([] { GenericEnableAdsReset::Run(); });
}  // namespace

GenericEnableAds::GenericEnableAds() {
    engine::World& world = engine::World::Current();
    // Both slots hold the same unit, so the Android and iOS indexes give the same ID.
    bannerID = {AdsConfiguration::BannerUnit(world), AdsConfiguration::BannerUnit(world)};
    interstitialID = {AdsConfiguration::InterstitialUnit(world), AdsConfiguration::InterstitialUnit(world)};
}

GenericEnableAds& GenericEnableAds::Instance() {
    if (!instance) {
        // Runs once per facade, before the constructor; after a Reset the next call runs it again.
        GenericRewardedAds::InitMobileAds();
        instance.reset(new GenericEnableAds());
    }
    return *instance;
}

void GenericEnableAds::Reset() {
    // The handlers capture the facade, and BannerView() or Interstitial() may have handed out
    // owners that keep an ad alive, so handlers are dropped before the facade is.
    if (bannerView) bannerView->DetachAll();
    if (interstitial) interstitial->DetachAll();
    bannerView.reset();
    interstitial.reset();
    instance.reset();
}

void GenericEnableAds::RequestBanner() {
    bannerWanted_ = true;
    // An existing banner is only shown again, not reloaded.
    if (bannerView) {
        bannerView->Show();
        return;
    }
    bannerView = AdsService::Of(engine::World::Current()).CreateBanner(bannerID[ANDROID_INDEX]);
    bannerView->Load();
    // Hidden until its ad arrives. Events come on later frames, so the handler added after Load()
    // still catches this load.
    bannerView->Hide();
    bannerView->onLoaded.Add([this] { ShowBannerIfWanted(); });
}

void GenericEnableAds::ShowBannerIfWanted() {
    // A banner hidden while it was still loading stays hidden when its ad arrives.
    if (bannerWanted_ && bannerView) bannerView->Show();
}

void GenericEnableAds::BannerShow() {
    bannerWanted_ = true;
    if (bannerView) bannerView->Show();
}

void GenericEnableAds::BannerHide() {
    bannerWanted_ = false;
    if (bannerView) bannerView->Hide();
}

void GenericEnableAds::BannerDestroy() {
    bannerWanted_ = false;
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->DetachAll();
    bannerView->Destroy();
    // Clearing the pointer makes the next RequestBanner create and load a new banner.
    bannerView.reset();
}

// A null `from` empties `into`, so callbacks from an earlier request do not carry over.
void GenericEnableAds::Copy(engine::EventList<>& into, const engine::EventList<>* from) {
    // The given list itself (lists share their listeners when copied), so it outlives its owner.
    into = from ? *from : engine::EventList<>{};
}

void GenericEnableAds::RequestInterstitial(const engine::EventList<>* failed, const engine::EventList<>* loaded,
                                           const engine::EventList<>* shown) {
    RequestInterstitial(false, failed, loaded, shown);
}

void GenericEnableAds::RequestInterstitial(bool show, const engine::EventList<>* failed,
                                           const engine::EventList<>* loaded, const engine::EventList<>* shown) {
    Copy(onFaliedToLoad, failed);
    Copy(onLoad, loaded);
    Copy(onShow, shown);
    // The interstitial this one replaces keeps loading, but its events reach nobody any more.
    if (interstitial) interstitial->DetachAll();
    interstitial = AdsService::Of(engine::World::Current()).CreateInterstitial(interstitialID[ANDROID_INDEX]);
    interstitial->onClosed.Add([this] { OnAdClosed(); });
    interstitial->onLoaded.Add([this] { OnAdLoaded(); });
    interstitial->onOpening.Add([this] { OnAdOpening(); });
    interstitial->onFailedToLoad.Add([this](const std::string&) { OnAdFailedToLoad(); });
    if (show) {
        // This listener removes itself by its token, so the ad is shown for its first load only.
        // The token is a member because Add returns it only after the lambda has been made.
        showOnLoad_ = interstitial->onLoaded.Add([this] {
            if (interstitial) interstitial->onLoaded.Remove(showOnLoad_);
            ShowInstestitial();
        });
    }
    interstitial->Load();
}

void GenericEnableAds::ShowInstestitial() {
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void GenericEnableAds::InterstitialDestroy() {
    if (!interstitial) return;
    // Detached first, so destroying the ad reports nothing to the request's callbacks.
    interstitial->DetachAll();
    interstitial->Destroy();
}
