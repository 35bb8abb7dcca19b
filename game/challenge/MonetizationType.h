#pragma once

#include <string_view>

namespace Challenge {

/// How a challenge is started and continued, by its name in the catalogue.
enum class MonetizationType {
    Ads = 0,
    Inapps = 1,
    Mix = 2,
    None = 3,
    ForcePay = 4,
    ForcePay_Ads = 5,
    ForcePay_Inapps = 6,
    ForcePay_Mix = 7,
    ForceAds = 8,
    ForceAds_Ads = 9,
    ForceAds_Inapps = 10,
    ForceAds_Mix = 11,
};

/// The type named exactly `name`; any other name is `Inapps`.
MonetizationType ParseMonetizationType(std::string_view name);
std::string_view MonetizationTypeName(MonetizationType type);
/// A rewarded video is watched before the challenge starts.
bool StartsWithVideo(MonetizationType type);
/// After a loss, the player may go on by watching a rewarded video.
bool ContinuesWithVideo(MonetizationType type);

}  // namespace Challenge
