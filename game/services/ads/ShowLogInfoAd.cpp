/*
 * Shows a popup about the rewarded ad and turns its dismissal by the user into
 * CancelLoadingByUser().
 */
#include "game/services/ads/ShowLogInfoAd.h"

#include "game/ui/DebugLogInfo.h"

void ShowLogInfoAd::ShowAdInfo() {
    if (!rewardedAds || rewardedAds->lastError.empty()) return;
    if (DebugLogInfo* popUp = DebugLogInfo::Instance()) {
        // Added once, however often the popup is shown: one dismissal cancels once.
        if (!cancelToken_ || popUp_.Get() != popUp) {
            // Takes the handler off the previous popup before the token is overwritten.
            OnDismiss();
            popUp_ = popUp;
            // The handler captures the ads handle instead of this component and checks it when the
            // popup is dismissed.
            cancelToken_ = popUp->onDismissByUserEvent.Add([ads = rewardedAds] {
                if (ads) ads->CancelLoadingByUser();
            });
        }
    }
    ShowInfoCanDismissAfterTime(TranslateFromLastError(rewardedAds->lastError), 1.0f);
}

void ShowLogInfoAd::OnDismiss() {
    if (popUp_ && cancelToken_) popUp_->onDismissByUserEvent.Remove(cancelToken_);
    popUp_ = nullptr;
    cancelToken_ = 0;
}

// Gives the same loading text for every error.
std::string ShowLogInfoAd::TranslateFromLastError(const std::string& lastError) {
    (void)lastError;
    return LOADING_ADS;
}
