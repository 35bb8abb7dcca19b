/*
 * Looks up each ad ID in the remote settings on every call, so a setting that changes is picked up
 * by the next call.
 */
#include "game/services/ads/AdsConfiguration.h"

#include <string_view>

#include "game/services/ads/HouseAdsBackend.h"
#include "game/services/remote/RemoteSettingsService.h"

namespace {

std::string Setting(engine::World& world, const char* key, const char* fallback) {
    return RemoteSettingsService::Of(world).GetString(key, fallback);
}

}  // namespace

std::string AdsConfiguration::AppId(engine::World& world) { return Setting(world, APP_ID, HouseAdsBackend::APP); }

std::string AdsConfiguration::BannerUnit(engine::World& world) {
    return Setting(world, BANNER_UNIT, HouseAdsBackend::BANNER_UNIT);
}

std::string AdsConfiguration::InterstitialUnit(engine::World& world) {
    return Setting(world, INTERSTITIAL_UNIT, HouseAdsBackend::INTERSTITIAL_UNIT);
}

// Keeps the order of the units and drops empty pieces: "a;;b;" gives "a" and "b", and an empty
// setting gives an empty list.
std::vector<std::string> AdsConfiguration::RewardedUnits(engine::World& world) {
    const std::string text = Setting(world, REWARDED_UNITS, HouseAdsBackend::REWARDED_UNITS);
    std::vector<std::string> units;
    // `rest` only views `text`, so the pieces are copied into `units` before `text` goes out of
    // scope.
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto cut = rest.find(';');
        // With no ";" left, `cut` is npos and the piece is everything that remains.
        const std::string_view piece = rest.substr(0, cut);
        if (!piece.empty()) units.emplace_back(piece);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return units;
}

std::string AdsConfiguration::RewardedTestUnit(engine::World& world) {
    return Setting(world, REWARDED_TEST_UNIT, HouseAdsBackend::REWARDED_TEST_UNIT);
}
