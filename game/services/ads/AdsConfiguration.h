#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"

/// The product's ads configuration: the app ID and the unit IDs of each kind of ad, read from the
/// remote settings ("settings" section) with the house ads' units as defaults.
class AdsConfiguration {
public:
    static constexpr const char* APP_ID = "adAppId";
    static constexpr const char* BANNER_UNIT = "adBannerUnit";
    static constexpr const char* INTERSTITIAL_UNIT = "adInterstitialUnit";
    /// Rewarded-video units in fallback order, separated by ";".
    static constexpr const char* REWARDED_UNITS = "adRewardedUnits";
    static constexpr const char* REWARDED_TEST_UNIT = "adRewardedTestUnit";

    static std::string AppId(engine::World& world);
    static std::string BannerUnit(engine::World& world);
    static std::string InterstitialUnit(engine::World& world);
    static std::vector<std::string> RewardedUnits(engine::World& world);
    static std::string RewardedTestUnit(engine::World& world);
};
