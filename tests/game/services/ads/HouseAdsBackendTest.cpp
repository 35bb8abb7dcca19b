/*
 * Exercises the house ads backend itself, with latency, fill, failures and durations taken from
 * the settings part of the remote document. Each test serves its settings first and then uses the
 * ads as the game would. What is on screen changes within the call, but loads, openings and
 * closings are reported on a later frame, so a Step or a time advance stands between an action and
 * the check of its events.
 */
#include <gtest/gtest.h>

#include "game/services/ads/AdsService.h"
#include "game/services/ads/HouseAdsBackend.h"
#include "game/services/remote/RemoteSettingsService.h"
#include "tests/game/services/remote/RemoteFixture.h"

namespace {

/// The house ads with the settings a test serves.
class HouseAdsBackendTest : public remote_testing::RemoteTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, so a test carries on
    // even when its settings did not arrive.
    void Serve(const std::string& settings) {
        WriteDocument(R"({"config": {}, "settings": )" + settings + "}");
        RemoteSettingsService::Of(World()).FetchNow();
        ASSERT_TRUE(WaitForFetch());
    }
    // The cast is to a reference, so it throws std::bad_cast if the ads service holds some other
    // backend. This fixture installs none of its own.
    HouseAdsBackend& House() { return dynamic_cast<HouseAdsBackend&>(AdsService::Of(World())); }
};

TEST_F(HouseAdsBackendTest, LoadsAnswerOnALaterFrameAfterTheirLatency) {
    Serve(R"({"adsLoadSeconds": 0.5})");
    auto& video = House().RewardedVideo();
    int loaded = 0;
    video.onLoaded.Add([&] { ++loaded; });
    video.Load(HouseAdsBackend::REWARDED_TEST_UNIT);
    EXPECT_EQ(loaded, 0);  // never inside the call
    Runtime().AdvanceRealTime(0.4);
    EXPECT_EQ(loaded, 0);
    // 0.4 + 0.15 gives 0.55 seconds, just past the latency of 0.5, while the check before it fell
    // short.
    Runtime().AdvanceRealTime(0.15);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(video.IsLoaded());
}

TEST_F(HouseAdsBackendTest, FailuresComeFromTheSettingsAndUnknownUnitsAreRefused) {
    struct Case {
        std::string settings;
        std::string unit;
        std::string error;  // empty: it loads
    };
    // A fill rate of 0 refuses a known unit. The failing units form a list split by semicolons:
    // house-rewarded fails as its second entry, while a list naming only house-banner leaves the
    // rewarded unit alone.
    const Case cases[] = {
        {R"({"adsLoadSeconds": 0})", "house-rewarded", ""},
        {R"({"adsLoadSeconds": 0})", "someone-elses-unit", "Unknown ad unit: someone-elses-unit"},
        {R"({"adsLoadSeconds": 0, "adsFillRate": 0})", "house-rewarded", "No fill"},
        {R"({"adsLoadSeconds": 0, "adsFailingUnits": "house-banner;house-rewarded"})", "house-rewarded",
         "Network error"},
        {R"({"adsLoadSeconds": 0, "adsFailingUnits": "house-banner"})", "house-rewarded-2", ""},
    };
    for (const auto& c : cases) {
        Serve(c.settings);
        auto& video = House().RewardedVideo();
        // The dash marks that no failure was reported, which an empty string could not tell from a
        // failure with an empty message.
        std::string error = "-";
        bool loaded = false;
        // Both handlers write to locals of this pass, so they must not be called once it has
        // ended. The results of Listen are therefore kept in the same scope.
        auto onLoaded = video.onLoaded.Listen([&] { loaded = true; });
        auto onFailed = video.onFailedToLoad.Listen([&](const std::string& message) { error = message; });
        video.Load(c.unit);
        // Even with a latency of 0 the answer needs a frame to arrive.
        Step();
        EXPECT_EQ(loaded, c.error.empty()) << c.settings << " " << c.unit;
        EXPECT_EQ(error, c.error.empty() ? "-" : c.error) << c.settings << " " << c.unit;
    }
}

TEST_F(HouseAdsBackendTest, AVideoRewardsAtItsEndAndClosedEarlyGivesNothing) {
    Serve(R"({"adsLoadSeconds": 0, "adsVideoSeconds": 3})");
    auto& house = House();
    auto& video = house.RewardedVideo();
    for (const bool early : {true, false}) {
        std::vector<std::string> events;
        auto a = video.onOpening.Listen([&] { events.push_back("opening"); });
        auto b = video.onRewarded.Listen([&] { events.push_back("rewarded"); });
        auto d = video.onClosed.Listen([&] { events.push_back("closed"); });
        video.Load(HouseAdsBackend::REWARDED_TEST_UNIT);
        Step();
        video.Show();
        EXPECT_EQ(house.OnScreen(), HouseAdsBackend::Screen::Video);
        EXPECT_TRUE(events.empty());
        Step();
        EXPECT_EQ(events, std::vector<std::string>{"opening"});
        // Of 3 seconds, 1.0 leaves 2 and closing then earns nothing. After 3.1 the countdown
        // stands at 0, not below, and the reward is due.
        Runtime().AdvanceRealTime(early ? 1.0 : 3.1);
        EXPECT_EQ(house.VideoSecondsLeft(), early ? 2 : 0);
        house.Close();
        EXPECT_EQ(house.OnScreen(), HouseAdsBackend::Screen::None);
        // Close clears the screen at once, but its event arrives with this frame. For a video
        // watched to the end the reward must come before the close.
        Step();
        const std::vector<std::string> expected =
            early ? std::vector<std::string>{"opening", "closed"} : std::vector<std::string>{"opening", "rewarded", "closed"};
        EXPECT_EQ(events, expected) << "closed early " << early;
    }
}

TEST_F(HouseAdsBackendTest, AnInterstitialClosesOnlyAfterItsDelay) {
    Serve(R"({"adsLoadSeconds": 0, "adsInterstitialCloseSeconds": 2})");
    auto& house = House();
    auto ad = house.CreateInterstitial(HouseAdsBackend::INTERSTITIAL_UNIT);
    int closed = 0;
    ad->onClosed.Add([&] { ++closed; });
    ad->Show();  // not loaded: nothing
    EXPECT_EQ(house.OnScreen(), HouseAdsBackend::Screen::None);
    ad->Load();
    Step();
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_EQ(house.OnScreen(), HouseAdsBackend::Screen::Interstitial);
    Runtime().AdvanceRealTime(1.0);
    EXPECT_FALSE(house.CanClose());
    // At 1.0 of 2 seconds this call must change nothing; the ad stays up. It works only after a
    // further 1.1 seconds, at 2.1 in all.
    house.Close();
    EXPECT_EQ(house.OnScreen(), HouseAdsBackend::Screen::Interstitial);
    Runtime().AdvanceRealTime(1.1);
    EXPECT_TRUE(house.CanClose());
    house.Close();
    Step();
    EXPECT_EQ(house.OnScreen(), HouseAdsBackend::Screen::None);
    EXPECT_EQ(closed, 1);
}

TEST_F(HouseAdsBackendTest, TheBannerStripShowsOnlyALoadedVisibleBanner) {
    Serve(R"({"adsLoadSeconds": 0})");
    auto& house = House();
    auto banner = house.CreateBanner(HouseAdsBackend::BANNER_UNIT);
    banner->Load();
    EXPECT_FALSE(house.BannerOnScreen());
    Step();
    EXPECT_TRUE(house.BannerOnScreen());
    banner->Hide();
    EXPECT_FALSE(house.BannerOnScreen());
    // The banner is made visible again first, so that its absence afterwards is due to Destroy and
    // not to the earlier Hide.
    banner->Show();
    banner->Destroy();
    EXPECT_FALSE(house.BannerOnScreen());
}

}  // namespace
