#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/EventList.h"

class AdBanner;
class AdInterstitial;

/// The shared banner and interstitial of the game: one facade for the whole run.
class GenericEnableAds {
public:
    static constexpr int ANDROID_INDEX = 0;
    static constexpr int IOS_INDEX = 1;

    std::array<std::string, 2> bannerID;
    std::array<std::string, 2> interstitialID;
    /// The callbacks of the latest interstitial request.
    engine::EventList<> onFaliedToLoad;
    engine::EventList<> onLoad;
    engine::EventList<> onShow;

    /// The facade, made (with the ads service initialised) on first use.
    static GenericEnableAds& Instance();
    static std::shared_ptr<AdBanner> BannerView() { return bannerView; }
    static std::shared_ptr<AdInterstitial> Interstitial() { return interstitial; }

    void RequestBanner();
    void BannerShow();
    void BannerHide();
    void BannerDestroy();
    /// Whether the shared banner is to be seen once it has an ad.
    bool BannerWanted() const { return bannerWanted_; }

    void RequestInterstitial(const engine::EventList<>* onFaliedToLoad, const engine::EventList<>* onLoad,
                             const engine::EventList<>* onShow);
    void RequestInterstitial() { RequestInterstitial(false, nullptr, nullptr, nullptr); }
    void RequestInterstitial(bool show, const engine::EventList<>* onFaliedToLoad, const engine::EventList<>* onLoad,
                             const engine::EventList<>* onShow);
    /// Always shows the interstitial once it has loaded.
    void RequestInterstitial(bool show) {
        (void)show;
        RequestInterstitial(true, nullptr, nullptr, nullptr);
    }
    void ShowInstestitial();
    void InterstitialDestroy();

    void OnAdLoaded() { onLoad.Invoke(); }
    void OnAdOpening() { onShow.Invoke(); }
    void OnAdFailedToLoad() { onFaliedToLoad.Invoke(); }
    void OnAdClosed() {}

private:
    GenericEnableAds();
    /// Forgets the facade (a new world starts from a fresh one).
    static void Reset();
    static void Copy(engine::EventList<>& into, const engine::EventList<>* from);
    void ShowBannerIfWanted();

    static std::shared_ptr<AdBanner> bannerView;
    static std::shared_ptr<AdInterstitial> interstitial;
    static std::unique_ptr<GenericEnableAds> instance;
    friend struct GenericEnableAdsReset;

    bool bannerWanted_ = false;
    engine::ListenerToken showOnLoad_ = 0;
};
