#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "game/services/ads/GenericRewardedAds.h"
#include "game/ui/ShowDebugLogInfo.h"

class DebugLogInfo;

/// Shows the "loading" info popup while the player waits for a video; dismissing it gives up the
/// wait (the video that then loads is kept ready, not shown).
class ShowLogInfoAd : public ShowDebugLogInfo {
public:
    static constexpr const char* LOADING_ADS = "LOADING_ADS";

    engine::Handle<GenericRewardedAds> rewardedAds;

    void ShowAdInfo();
    void ShowAdInfoLoading() { ShowAdInfo(); }
    /// The popup went: its dismissal no longer cancels the wait.
    void OnDismiss();
    static std::string TranslateFromLastError(const std::string& lastError);

protected:
    void OnDestroy() override { OnDismiss(); }

private:
    engine::Handle<DebugLogInfo> popUp_;
    engine::ListenerToken cancelToken_ = 0;
};
