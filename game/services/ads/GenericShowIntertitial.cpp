/*
 * Passes an interstitial request to GenericEnableAds, with pointers to this component's event
 * lists.
 */
#include "game/services/ads/GenericShowIntertitial.h"

#include "game/services/ads/GenericEnableAds.h"

void GenericShowIntertitial::ShowIntertitial() {
    GenericEnableAds::Instance().RequestInterstitial(true, &onFaliedToLoad, &onLoad, &onShow);
}
