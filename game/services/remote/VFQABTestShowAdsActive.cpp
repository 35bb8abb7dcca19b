#include "game/services/remote/VFQABTestShowAdsActive.h"

#include "game/services/remote/VFQABTesting.h"

void VFQABTestShowAdsActive::OnEnable() {
    if (!objectToShow_) objectToShow_ = &Owner();
    // The levels are only read for a no-more-lives offer while ads are on.
    const bool adsAllowed = VFQABTesting::ShowAds() && (!isNoMoreLives_ || VFQABTesting::ShowNoMoreLivesAds());
    objectToShow_->SetActive(adsAllowed == showIfShowAds_);
}
