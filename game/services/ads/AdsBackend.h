#pragma once

#include <memory>
#include <string>

#include "game/services/ads/AdBanner.h"
#include "game/services/ads/AdInterstitial.h"
#include "game/services/ads/AdRewardedVideo.h"

/// The ads service the game codes against: house ads in the game, a scripted one in tests.
class AdsBackend {
public:
    virtual ~AdsBackend() = default;

    virtual void Initialize(const std::string& appId) = 0;
    /// A banner for `unitId` at the bottom of the screen, not loaded yet.
    virtual std::shared_ptr<AdBanner> CreateBanner(const std::string& unitId) = 0;
    /// A full-screen ad for `unitId`, not loaded yet.
    virtual std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    virtual AdRewardedVideo& RewardedVideo() = 0;
    /// At the start of every frame: delivers the events that are due.
    virtual void Update() {}
};
