/*
 * Drives the game's banner and interstitial components against a backend that only records calls
 * and raises events when told to. A test asks for an ad, picks up the object the backend handed
 * out and invokes its events by hand to see how the component, or the shared GenericEnableAds,
 * answers. The tests of the banner level write their document and wait for the fetch before
 * loading a scene, so that the level is there when the component activates. Requests are judged by
 * the growth of the backend's lists, which are not emptied during a test.
 */
#include <gtest/gtest.h>

#include "game/services/ads/ASEnableAdsOnActivate.h"
#include "game/services/ads/GenericEnableAds.h"
#include "game/services/ads/GenericShowIntertitial.h"
#include "game/services/ads/GenericShowIntertitialCount.h"
#include "game/services/ads/GenericSmartBanner.h"
#include "game/services/ads/ShowAdmobBannerByFirebase.h"
#include "tests/game/services/ads/ScriptedAdsBackend.h"
#include "tests/game/services/remote/RemoteFixture.h"

namespace {

using ads_testing::ScriptedAdsBackend;

class BannerAndInterstitialTest : public remote_testing::RemoteTest {
protected:
    // The ads service owns the backend; this reference is only a view of it, valid while that
    // service keeps it installed.
    BannerAndInterstitialTest() : backend_(ScriptedAdsBackend::Install(World())) {}
    ScriptedAdsBackend& backend_;
};

TEST_F(BannerAndInterstitialTest, AnInterstitialEveryNCalls) {
    struct Case {
        int perLevel;
        std::vector<int> showingCalls;  // of calls 1..7
    };
    // For N >= 1 the first one comes on call N + 1, then every N-th call after it.
    const Case cases[] = {{-1, {}}, {0, {1, 2, 3, 4, 5, 6, 7}}, {1, {2, 3, 4, 5, 6, 7}}, {2, {3, 5, 7}}, {3, {4, 7}}};
    for (const auto& c : cases) {
        GenericShowIntertitialCount* count = nullptr;
        // Each N gets a new component in a scene of its own, so calls counted for one case do not
        // carry over into the next.
        LoadScene("Count" + std::to_string(c.perLevel), [&](engine::Scene& scene) {
            count = &scene.CreateObject("Count").AddComponent<GenericShowIntertitialCount>();
            count->showAdPerLevel = c.perLevel;
        });
        std::vector<int> showing;
        for (int call = 1; call <= 7; ++call) {
            // The list keeps the ads of earlier calls and cases, so only its growth during this
            // call tells whether an ad was requested. The returned flag must agree with that
            // growth.
            const std::size_t before = backend_.interstitials.size();
            const bool requested = count->ShowIntertitialIfCount();
            EXPECT_EQ(requested, backend_.interstitials.size() == before + 1);
            if (requested) showing.push_back(call);
        }
        EXPECT_EQ(showing, c.showingCalls) << "N = " << c.perLevel;
    }
}

TEST_F(BannerAndInterstitialTest, ARequestedInterstitialShowsOnceWhenItLoads) {
    GenericShowIntertitial* show = nullptr;
    int loaded = 0;
    int shown = 0;
    LoadScene("Show", [&](engine::Scene& scene) {
        show = &scene.CreateObject("Show").AddComponent<GenericShowIntertitial>();
        show->onLoad.Add([&] { ++loaded; });
        show->onShow.Add([&] { ++shown; });
    });
    show->ShowIntertitial();
    ASSERT_EQ(backend_.interstitials.size(), 1u);
    auto& ad = *backend_.interstitials[0];
    EXPECT_EQ(ad.loads, 1);
    EXPECT_EQ(ad.shows, 0);
    ad.FireLoaded();
    // The same ad reports loading a second time. Listeners hear both reports, so loaded reaches 2,
    // but the pending show was used up by the first and shows stays at 1.
    ad.onLoaded.Invoke();
    EXPECT_EQ(ad.shows, 1);
    EXPECT_EQ(loaded, 2);
    ad.onOpening.Invoke();
    EXPECT_EQ(shown, 1);
}

TEST_F(BannerAndInterstitialTest, AReplacedInterstitialsLateEventsReachNobody) {
    engine::EventList<> firstLoad;
    engine::EventList<> secondLoad;
    int first = 0;
    int second = 0;
    firstLoad.Add([&] { ++first; });
    secondLoad.Add([&] { ++second; });
    auto& ads = GenericEnableAds::Instance();
    ads.RequestInterstitial(true, nullptr, &firstLoad, nullptr);
    // This request replaces the first before either ad has loaded. Each request brings its own
    // listener list, so the two counters tell whose events get through.
    ads.RequestInterstitial(true, nullptr, &secondLoad, nullptr);
    ASSERT_EQ(backend_.interstitials.size(), 2u);
    EXPECT_EQ(GenericEnableAds::Interstitial(), backend_.interstitials[1]);

    backend_.interstitials[0]->FireLoaded();  // the old one arrives late
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // The late load must not show the old ad, nor set off the current one, which has not loaded
    // yet.
    EXPECT_EQ(backend_.interstitials[0]->shows, 0);
    EXPECT_EQ(backend_.interstitials[1]->shows, 0);

    backend_.interstitials[1]->FireLoaded();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(backend_.interstitials[1]->shows, 1);
}

TEST_F(BannerAndInterstitialTest, ASharedBannerShowsOnLoadUnlessHiddenMeanwhile) {
    // Each pass ends by destroying the banner, so the next request has to create another one, and
    // back() finds it.
    for (const bool hide : {false, true}) {
        auto& ads = GenericEnableAds::Instance();
        ads.RequestBanner();
        auto& banner = *backend_.banners.back();
        EXPECT_EQ(banner.loads, 1);
        // A scripted banner starts out shown, so false here means that the request itself hid it.
        EXPECT_FALSE(banner.shown);  // nothing to see before its ad
        if (hide) ads.BannerHide();
        banner.onLoaded.Invoke();
        EXPECT_EQ(banner.shown, !hide) << "hidden while loading " << hide;
        ads.BannerDestroy();
        EXPECT_TRUE(banner.destroyed);
        EXPECT_EQ(GenericEnableAds::BannerView(), nullptr);
    }
}

TEST_F(BannerAndInterstitialTest, ActivatingAdsAgainMakesAFreshBanner) {
    engine::SceneObject* holder = nullptr;
    LoadScene("Enable", [&](engine::Scene& scene) {
        holder = &scene.CreateObject("Ads");
        holder->AddComponent<ASEnableAdsOnActivate>();
    });
    ASSERT_EQ(backend_.banners.size(), 1u);
    EXPECT_EQ(backend_.interstitials.size(), 1u);
    // Deactivating destroys both ads. Activating again must not reuse the destroyed banner, so the
    // list grows from one to two.
    holder->SetActive(false);
    EXPECT_TRUE(backend_.banners[0]->destroyed);
    EXPECT_TRUE(backend_.interstitials[0]->destroyed);
    holder->SetActive(true);
    ASSERT_EQ(backend_.banners.size(), 2u);
    EXPECT_FALSE(backend_.banners[1]->destroyed);
}

TEST_F(BannerAndInterstitialTest, TheLevelBannerShowsFromItsLevelOnAndIsDestroyedBelowIt) {
    WriteDocument(R"({"config": {"showBannerLevel": 5}})");
    VFQABTesting::Init();
    ASSERT_TRUE(WaitForFetch());
    struct Case {
        int level;
        bool banner;
    };
    for (const Case c : {Case{4, false}, Case{5, true}, Case{12, true}}) {
        SetNormalLevel(c.level);
        engine::SceneObject* holder = nullptr;
        GenericSmartBanner* banner = nullptr;
        // Banners from earlier passes stay in the list, so the check compares against this count:
        // level 4 adds none, levels 5 and 12 add one each.
        const std::size_t before = backend_.banners.size();
        LoadScene("Level" + std::to_string(c.level), [&](engine::Scene& scene) {
            // The object stays inactive until the unit id and the link between the two components
            // are set, because activation is what decides about the banner.
            holder = &scene.CreateObject("Gameplay", false);
            banner = &holder->AddComponent<GenericSmartBanner>();
            banner->adUnitIdAndroid = "unit-banner";
            holder->AddComponent<ShowAdmobBannerByFirebase>().banner = banner;
        });
        holder->SetActive(true);
        EXPECT_EQ(backend_.banners.size(), before + (c.banner ? 1 : 0)) << "level " << c.level;
        EXPECT_EQ(banner->BannerView() != nullptr, c.banner);
        if (!c.banner) continue;
        auto& made = *backend_.banners.back();
        // Clearing the flag by hand makes the next check meaningful: only a Show call in answer to
        // the load event can set it again.
        made.shown = false;
        made.onLoaded.Invoke();
        EXPECT_TRUE(made.shown);
        holder->SetActive(false);  // leaving the screen destroys it
        EXPECT_TRUE(made.destroyed);
        EXPECT_EQ(banner->BannerView(), nullptr);
    }
}

TEST_F(BannerAndInterstitialTest, ABannerLevelOfZeroMeansNoBanner) {
    WriteDocument(R"({"config": {"showBannerLevel": 0}})");
    VFQABTesting::Init();
    ASSERT_TRUE(WaitForFetch());
    // Level 50 is above a threshold of 0, so a bare comparison of level and threshold would give a
    // banner. Zero has to be treated as off.
    SetNormalLevel(50);
    LoadScene("Zero", [&](engine::Scene& scene) {
        auto& holder = scene.CreateObject("Gameplay");
        auto& banner = holder.AddComponent<GenericSmartBanner>();
        holder.AddComponent<ShowAdmobBannerByFirebase>().banner = &banner;
    });
    EXPECT_TRUE(backend_.banners.empty());
}

}  // namespace
