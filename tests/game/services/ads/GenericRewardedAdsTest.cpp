/*
 * Follows a rewarded-video component from preload through show, reward and close, with the
 * service's side played by hand. The component starts loading on its own, and ShowAd then shows
 * the video, waits for it or starts a new load, depending on the state it finds. Counters on the
 * component's events tell these outcomes apart, while the scripted video records which units were
 * loaded and how often it was shown. Tests that need a new load after a close or a failed pass
 * first move real time past a pause of roughly two seconds.
 */
#include <gtest/gtest.h>

#include "game/services/ads/GenericRewardedAds.h"
#include "tests/game/services/ads/ScriptedAdsBackend.h"
#include "tests/support/WorldTest.h"

namespace {

using ads_testing::ScriptedAdsBackend;

class GenericRewardedAdsTest : public testing_support::WorldTest {
protected:
    GenericRewardedAdsTest() : backend_(ScriptedAdsBackend::Install(World())) {}

    /// A rewarded-video component with `units`, active (so it has preloaded from the first unit).
    GenericRewardedAds& MakeAds(std::vector<std::string> units = {"unit-a"}) {
        // Units and listeners are set during scene setup so that they are in place when the
        // component makes its first load. The listeners count into the fixture, which resets with
        // each test because gtest builds a new fixture object every time.
        LoadScene("Ads", [&](engine::Scene& scene) {
            holder_ = &scene.CreateObject("Video");
            ads_ = &holder_->AddComponent<GenericRewardedAds>();
            ads_->_androidAdUnitIds = std::move(units);
            ads_->onShowCalled.Add([this] { ++showCalled_; });
            ads_->onShowLoading.Add([this] { ++showLoading_; });
            ads_->onShowNoLoadedCalled.Add([this] { ++showNoLoaded_; });
            ads_->onRewardBasedVideoRewarded.Add([this] { ++rewarded_; });
            ads_->onFaliedToLoad.Add([this] { ++failed_; });
        });
        Step();
        return *ads_;
    }
    ScriptedAdsBackend::Video& Video() { return backend_.video; }
    /// Shows the ready video and lets it come on screen.
    void Watch() {
        // Call FireLoaded before this. Without a ready video ShowAd only notes the wish to show,
        // and the opening events below would announce a video that was never shown.
        ads_->ShowAd();
        Video().FireOpened();
    }

    ScriptedAdsBackend& backend_;
    engine::SceneObject* holder_ = nullptr;
    GenericRewardedAds* ads_ = nullptr;
    int showCalled_ = 0;
    int showLoading_ = 0;
    int showNoLoaded_ = 0;
    int rewarded_ = 0;
    int failed_ = 0;
};

TEST_F(GenericRewardedAdsTest, AReadyVideoIsShownOnceWhileItIsOnScreen) {
    auto& ads = MakeAds();
    ASSERT_EQ(Video().loads, std::vector<std::string>{"unit-a"});
    EXPECT_TRUE(ads.IsLoading());
    Video().FireLoaded();
    EXPECT_FALSE(ads.IsLoading());

    Watch();
    EXPECT_EQ(Video().shows, 1);
    EXPECT_TRUE(ads.VideoIsShowed());
    // Show cleared this flag, so it is set again to prove that the refusal comes from the video
    // being on screen and not from a lack of a ready one.
    Video().loaded = true;  // even if the service said another one is ready
    ads.ShowAd();
    EXPECT_EQ(Video().shows, 1);
    // The refused second ask still raises onShowCalled, hence 2, but it causes neither another
    // show nor another load.
    EXPECT_EQ(showCalled_, 2);
    EXPECT_EQ(Video().loads.size(), 1u);
}

TEST_F(GenericRewardedAdsTest, AskedDuringALoadTheVideoShowsWhenItLoads) {
    auto& ads = MakeAds();
    ads.ShowAd();
    EXPECT_EQ(showLoading_, 1);
    // The ask is remembered during the load, and the load event then turns it into a show without
    // a second request.
    EXPECT_TRUE(ads.ForcesShow());
    EXPECT_EQ(Video().shows, 0);
    Video().FireLoaded();
    EXPECT_EQ(Video().shows, 1);
    EXPECT_EQ(Video().loads.size(), 1u);
}

TEST_F(GenericRewardedAdsTest, ADismissedLoadingPopupKeepsTheVideoReady) {
    auto& ads = MakeAds();
    ads.ShowAd();
    // Cancelling withdraws the remembered ask but leaves the load running, so the video arrives
    // ready and unshown.
    ads.CancelLoadingByUser();
    Video().FireLoaded();
    EXPECT_EQ(Video().shows, 0);
    EXPECT_TRUE(Video().IsLoaded());
    ads.ShowAd();  // asked again: shown at once
    EXPECT_EQ(Video().shows, 1);
}

TEST_F(GenericRewardedAdsTest, ANewRequestWaitsForTheWholePauseAfterAVideoCloses) {
    auto& ads = MakeAds();
    Video().FireLoaded();
    Watch();
    Video().onClosed.Invoke();
    EXPECT_FALSE(ads.VideoIsShowed());

    // At 1.5 seconds the pause is still on: the ask is counted, making 2 with the one from Watch,
    // but no load starts and onShowNoLoadedCalled stays silent.
    Runtime().AdvanceRealTime(1.5);
    ads.ShowAd();
    EXPECT_EQ(Video().loads.size(), 1u);
    EXPECT_EQ(showNoLoaded_, 0);
    EXPECT_EQ(showCalled_, 2);

    // 1.5 + 0.55 gives 2.05 seconds since the close, which is past the pause. The same ask now
    // starts the second load and is remembered until that load ends.
    Runtime().AdvanceRealTime(0.55);
    ads.ShowAd();
    EXPECT_EQ(Video().loads.size(), 2u);
    EXPECT_EQ(showNoLoaded_, 1);
    EXPECT_TRUE(ads.ForcesShow());
}

TEST_F(GenericRewardedAdsTest, AClockSetBackDoesNotHoldVideosBack) {
    auto& ads = MakeAds();
    Video().FireLoaded();
    Watch();
    Video().onClosed.Invoke();
    // The clock goes back an hour while real time moves on 2.1 seconds. A pause measured by the
    // clock would last an hour longer; the new load shows that it is not.
    Runtime().AdvanceClock(-3600.0);
    Runtime().AdvanceRealTime(2.1);
    ads.ShowAd();
    EXPECT_EQ(Video().loads.size(), 2u);
}

TEST_F(GenericRewardedAdsTest, EveryUnitIsTriedOnceAPassThenTheFailureIsReported) {
    auto& ads = MakeAds({"unit-a", "unit-b", "unit-c"});
    // Each failure moves on to the next unit: a fails and b is loaded, b fails and c is loaded.
    // Only when c fails is the list used up, which gives one report with the last message and puts
    // the index back to 0.
    Video().FireFailed("no fill a");
    Video().FireFailed("no fill b");
    EXPECT_EQ(failed_, 0);
    Video().FireFailed("no fill c");
    EXPECT_EQ(Video().loads, (std::vector<std::string>{"unit-a", "unit-b", "unit-c"}));
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(ads.lastError, "no fill c");
    EXPECT_EQ(ads.AdIndex(), 0);
    EXPECT_FALSE(ads.IsLoading());

    // A new pass also has to wait out the pause, and it begins again at the first unit.
    Runtime().AdvanceRealTime(2.1);
    ads.ShowAd();
    EXPECT_EQ(Video().loads.back(), "unit-a");
}

TEST_F(GenericRewardedAdsTest, TheTestUnitIsTriedOncePerPass) {
    LoadScene("Testing", [&](engine::Scene& scene) {
        auto& ads = scene.CreateObject("Video").AddComponent<GenericRewardedAds>();
        ads.testing = true;
        ads._testAdUnitID = "unit-test";
        ads._androidAdUnitIds = {"unit-a"};
        ads.onFaliedToLoad.Add([this] { ++failed_; });
        ads_ = &ads;
    });
    Step();
    // In testing mode the test unit stands in for the whole list, so one failure ends the pass.
    // Falling back to unit-a would show up in the recorded loads.
    Video().FireFailed("offline");
    EXPECT_EQ(Video().loads, std::vector<std::string>{"unit-test"});
    EXPECT_EQ(failed_, 1);
    EXPECT_FALSE(ads_->IsLoading());
}

TEST_F(GenericRewardedAdsTest, NoUnitsMeansNoLoad) {
    auto& ads = MakeAds({});
    EXPECT_TRUE(Video().loads.empty());
    EXPECT_FALSE(ads.IsLoading());
}

TEST_F(GenericRewardedAdsTest, AWatchedVideoIsRewardedExactlyOnce) {
    MakeAds();
    Video().FireLoaded();
    Watch();
    Video().onRewarded.Invoke();
    EXPECT_EQ(rewarded_, 1);
    Video().onClosed.Invoke();
    Video().onRewarded.Invoke();  // a late second report
    EXPECT_EQ(rewarded_, 1);
    EXPECT_FALSE(ads_->VideoIsShowed());
}

TEST_F(GenericRewardedAdsTest, ARewardArrivingWhileTheComponentIsInactiveIsStillGiven) {
    MakeAds();
    Video().FireLoaded();
    Watch();
    // The component goes inactive with its video still on screen. It has to keep listening until
    // the close, or the player would lose a reward already earned.
    holder_->SetActive(false);
    Video().onRewarded.Invoke();
    EXPECT_EQ(rewarded_, 1);
    Video().onClosed.Invoke();

    // Once the video has gone, the inactive component listens no more.
    Video().FireLoaded();
    Video().onRewarded.Invoke();
    EXPECT_EQ(rewarded_, 1);
    EXPECT_FALSE(ads_->VideoIsShowed());
}

TEST_F(GenericRewardedAdsTest, OnlyTheComponentThatShowedTheVideoRewardsIt) {
    auto& first = MakeAds();
    GenericRewardedAds* second = nullptr;
    int secondRewarded = 0;
    LoadScene("Other", [&](engine::Scene& scene) {
        second = &scene.CreateObject("Video2").AddComponent<GenericRewardedAds>();
        second->_androidAdUnitIds = {"unit-a"};
        second->onRewardBasedVideoRewarded.Add([&] { ++secondRewarded; });
    });
    Step();
    // There is one video object for both components, so its reward event could reach either. The
    // ShowAd call on the first settles whose reward it is.
    Video().FireLoaded();
    first.ShowAd();
    Video().FireOpened();
    Video().onRewarded.Invoke();
    EXPECT_EQ(rewarded_, 1);
    EXPECT_EQ(secondRewarded, 0);
}

}  // namespace
