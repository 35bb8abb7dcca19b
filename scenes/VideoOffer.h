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
    static GenericRewardedAds& Add(const ui::ButtonParts& button, std::function<void()> onReward,
                                   bool noMoreLives = false);
};

}  // namespace scenes
