/*
 * Stands in for the ad network in tests of the game's ads components. Requests change only
 * counters, flags and lists, and no event fires until a test calls a Fire method or invokes the
 * event itself. Created banners and interstitials stay in lists in order of creation, while the
 * rewarded video is a single object shared by all callers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/ads/AdsBackend.h"
#include "game/services/ads/AdsService.h"

namespace ads_testing {

/// An ads service the test drives: it records what the game asks and the test plays the
/// service's events when it likes.
class ScriptedAdsBackend final : public AdsBackend {
public:
    struct Banner final : AdBanner {
        std::string unitId;
        int loads = 0;
        // Starts true, so a test that expects a hidden banner proves that Hide was called.
        bool shown = true;
        bool destroyed = false;
        void Load() override { ++loads; }
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        void Destroy() override { destroyed = true; }
    };
    struct Interstitial final : AdInterstitial {
        std::string unitId;
        int loads = 0;
        int shows = 0;
        bool loaded = false;
        bool destroyed = false;
        // Only counts. The ad stays unloaded until FireLoaded, which lets a test hold a load open
        // for as long as it needs.
        void Load() override { ++loads; }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++shows; }
        void Destroy() override { destroyed = true; }
        void FireLoaded() {
            loaded = true;
            onLoaded.Invoke();
        }
    };
    struct Video final : AdRewardedVideo {
        std::vector<std::string> loads;
        int shows = 0;
        bool loaded = false;
        void Load(const std::string& unitId) override { loads.push_back(unitId); }
        bool IsLoaded() const override { return loaded; }
        void Show() override {
            ++shows;
            // Showing uses up the loaded video, so another FireLoaded is needed before IsLoaded is
            // true again. The interstitial above keeps its flag.
            loaded = false;
        }
        void FireLoaded() {
            // Set before the event, so that a handler asking IsLoaded, or showing the video at
            // once, finds it ready.
            loaded = true;
            onLoaded.Invoke();
        }
        void FireFailed(const std::string& message) { onFailedToLoad.Invoke(message); }
        /// Opening and started, as a video comes on screen.
        void FireOpened() {
            onOpening.Invoke();
            onStarted.Invoke();
        }
    };

    void Initialize(const std::string& appId) override { initialized.push_back(appId); }
    std::shared_ptr<AdBanner> CreateBanner(const std::string& unitId) override {
        auto banner = std::make_shared<Banner>();
        banner->unitId = unitId;
        // The list shares ownership with the caller, so a test can still inspect a banner after
        // the game has let go of it.
        banners.push_back(banner);
        return banner;
    }
    std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& unitId) override {
        auto ad = std::make_shared<Interstitial>();
        ad->unitId = unitId;
        interstitials.push_back(ad);
        return ad;
    }
    AdRewardedVideo& RewardedVideo() override { return video; }

    std::vector<std::string> initialized;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    Video video;

    /// Installs a scripted backend in `world` and returns it.
    static ScriptedAdsBackend& Install(engine::World& world) {
        auto backend = std::make_unique<ScriptedAdsBackend>();
        // Taken before the move, which leaves the unique_ptr empty. It stays valid only as long as
        // the ads service keeps this backend.
        ScriptedAdsBackend& ref = *backend;
        world.Service<AdsService>().SetBackend(std::move(backend));
        return ref;
    }
};

}  // namespace ads_testing
