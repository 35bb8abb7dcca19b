#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/services/ads/AdsBackend.h"

/// The game's own ads: a banner strip and full-screen screens promoting the game's modes, drawn
/// by the game on an overlay above the scenes (which reads the state below). How long a load
/// takes, how often it fills and which units fail come from the remote settings; only the house
/// units are served, any other unit fails to load. Every event arrives on a later frame.
class HouseAdsBackend final : public AdsBackend {
public:
    // The house units.
    static constexpr const char* APP = "house-app";
    static constexpr const char* BANNER_UNIT = "house-banner";
    static constexpr const char* INTERSTITIAL_UNIT = "house-interstitial";
    static constexpr const char* REWARDED_UNITS = "house-rewarded;house-rewarded-2";
    static constexpr const char* REWARDED_TEST_UNIT = "house-rewarded-test";

    // Remote settings ("settings" section).
    /// Seconds a load takes [0.8].
    static constexpr const char* LOAD_SECONDS = "adsLoadSeconds";
    /// Share of loads that get an ad, 0..1 [1].
    static constexpr const char* FILL_RATE = "adsFillRate";
    /// Units whose loads fail with a network error, separated by ";" [none].
    static constexpr const char* FAILING_UNITS = "adsFailingUnits";
    /// Seconds before a full-screen ad can be closed [3].
    static constexpr const char* INTERSTITIAL_CLOSE_SECONDS = "adsInterstitialCloseSeconds";
    /// Length of a rewarded video in seconds [10].
    static constexpr const char* VIDEO_SECONDS = "adsVideoSeconds";

    /// How many of the game's modes the ads promote in turn.
    static constexpr int PROMOTIONS = 4;

    static constexpr const char* ERROR_NO_FILL = "No fill";
    static constexpr const char* ERROR_NETWORK = "Network error";
    static constexpr const char* ERROR_UNKNOWN_UNIT = "Unknown ad unit";

    /// What covers the screen.
    enum class Screen { None, Interstitial, Video };

    explicit HouseAdsBackend(engine::World& world);
    ~HouseAdsBackend() override;

    void Initialize(const std::string& appId) override;
    std::shared_ptr<AdBanner> CreateBanner(const std::string& unitId) override;
    std::shared_ptr<AdInterstitial> CreateInterstitial(const std::string& unitId) override;
    AdRewardedVideo& RewardedVideo() override;
    void Update() override;

    static bool IsHouseUnit(const std::string& unitId);

    // What the overlay draws.
    /// A loaded banner is shown.
    bool BannerOnScreen() const;
    /// Which of the game's modes the banner promotes (changes with each banner load).
    int BannerPromotion() const { return promotion_; }
    Screen OnScreen() const { return screen_; }
    /// Which mode the full-screen ad promotes.
    int ScreenPromotion() const { return screenPromotion_; }
    /// Seconds until the full-screen ad can be closed (0: it can).
    double SecondsUntilClose() const;
    bool CanClose() const { return SecondsUntilClose() <= 0; }
    /// The video's progress, 0..1, and its seconds left (rounded up).
    double VideoProgress() const;
    int VideoSecondsLeft() const;
    bool VideoRewarded() const { return videoRewarded_; }
    /// The player closes what covers the screen: a video closed before its end earns nothing.
    void Close();

private:
    class HouseBanner;
    class HouseInterstitial;
    class HouseVideo;
    struct Pending {
        std::uint64_t frame;
        double due;
        std::function<void()> fire;
    };

    /// Runs `fire` on a later frame, `seconds` of real time from now at the earliest.
    void Later(double seconds, std::function<void()> fire);
    /// A load of `unitId`: exactly one of the two calls follows on a later frame.
    void StartLoad(const std::string& unitId, std::function<void()> loaded,
                   std::function<void(const std::string&)> failed);
    double Now() const;
    void Cover(Screen screen);

    engine::World& world_;
    std::vector<Pending> pending_;
    std::vector<std::weak_ptr<HouseBanner>> banners_;
    std::unique_ptr<HouseVideo> video_;
    std::weak_ptr<HouseInterstitial> shownInterstitial_;
    std::uint64_t frame_ = 0;
    int promotion_ = 0;
    int screenPromotion_ = 0;
    int nextPromotion_ = 0;
    Screen screen_ = Screen::None;
    double screenSince_ = 0;
    double closeAfter_ = 0;
    double videoLength_ = 0;
    bool videoRewarded_ = false;
    std::string appId_;
};
