/*
 * Requests the shared banner and a self-showing interstitial on enabling; DisableAds, which
 * OnDisable also calls, destroys both.
 */
#include "game/services/ads/ASEnableAdsOnActivate.h"

#include "game/services/ads/GenericEnableAds.h"

void ASEnableAdsOnActivate::OnEnable() {
    GenericEnableAds& ads = GenericEnableAds::Instance();
    ads.RequestBanner();
    ads.RequestInterstitial(true);
}

void ASEnableAdsOnActivate::DisableAds() {
    GenericEnableAds& ads = GenericEnableAds::Instance();
    ads.BannerDestroy();
    ads.InterstitialDestroy();
}
