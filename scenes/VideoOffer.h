#pragma once

#include <functional>

#include "game/services/ads/GenericRewardedAds.h"
#include "scenes/UiFactory.h"

namespace scenes {

/// A button that plays a rewarded video of the game's configured units: while the video loads
/// its label says so, and `onReward` runs once the video has been watched to its end (closed
/// early, it gives nothing). The button shows only while ads are on (for a no-more-lives offer
/// also only at the levels that allow it).
class VideoOffer {
public:
    enum class Gate { None, Ads, NoMoreLives };

    /// The button asks for the video; `gate` says which remote switches show it.
    static GenericRewardedAds& Add(const ui::ButtonParts& button, std::function<void()> onReward,
                                   Gate gate = Gate::Ads);
    /// The video and its label on the button, for a screen that asks for it (ShowAd) itself.
    static GenericRewardedAds& Attach(const ui::ButtonParts& button, std::function<void()> onReward);
};

}  // namespace scenes
