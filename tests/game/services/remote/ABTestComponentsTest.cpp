/*
 * Drives the ads, daily reward and clean mode components with remote settings written by the
 * tests, and checks which scene objects end up active. A test serves a config, loads a small scene
 * whose builder hands the component its targets, then reads ActiveSelf on them. The settings have
 * to be in before the component runs, because it picks its result from them. Clean mode also keeps
 * a count in the preferences, which carries over from one scene to the next within a test.
 */
#include <gtest/gtest.h>

#include "game/services/remote/VFQABTestCleanMode.h"
#include "game/services/remote/VFQABTestDailyReward.h"
#include "game/services/remote/VFQABTestShowAdsActive.h"
#include "tests/game/services/remote/RemoteFixture.h"

namespace {

using remote_testing::RemoteTest;

class ABTestComponentsTest : public RemoteTest {
protected:
    // The document is written before Init and the wait comes last, so a scene loaded after this
    // call sees the new values. A failed ASSERT_TRUE leaves only this helper; the calling test
    // goes on.
    void Serve(const std::string& config) {
        WriteDocument("{\"config\": " + config + "}");
        VFQABTesting::Init();
        ASSERT_TRUE(WaitForFetch());
    }
};

TEST_F(ABTestComponentsTest, AdObjectsFollowTheAdsSwitchAndTheNoMoreLivesLevels) {
    struct Case {
        int showAds;
        bool isNoMoreLives;
        std::int64_t level;  // "showNoMoreLivesAds" is "4"
        bool showIfShowAds;
        bool active;
    };
    // The target is active when the ads state equals showIfShowAds. For a no-more-lives offer a
    // listed level counts as ads off: with showAds 1 and showIfShowAds true, level 4 gives an
    // inactive target and level 5 an active one.
    const Case cases[] = {
        {1, false, 4, true, true}, {1, false, 4, false, false}, {0, false, 1, true, false}, {0, false, 1, false, true},
        {1, true, 4, true, false}, {1, true, 4, false, true},   {1, true, 5, true, true},   {0, true, 5, false, true},
    };
    for (const auto& c : cases) {
        Serve(R"({"showNoMoreLivesAds": "4", "showAds": )" + std::to_string(c.showAds) + "}");
        SetNormalLevel(c.level);
        engine::SceneObject* target = nullptr;
        engine::SceneObject* own = nullptr;
        LoadScene("Ads" + std::to_string(&c - cases), [&](engine::Scene& scene) {
            target = &scene.CreateObject("VideoButton");
            // Created inactive so that the setters below run before SetActive(true) lets the
            // component act.
            own = &scene.CreateObject("Holder", false);
            auto& show = own->AddComponent<VFQABTestShowAdsActive>();
            show.SetIsNoMoreLives(c.isNoMoreLives);
            show.SetShowIfShowAds(c.showIfShowAds);
            show.SetObjectToShow(target);
        });
        own->SetActive(true);
        EXPECT_EQ(target->ActiveSelf(), c.active)
            << "showAds " << c.showAds << " noMoreLives " << c.isNoMoreLives << " level " << c.level;
    }
}

TEST_F(ABTestComponentsTest, WithoutATargetTheComponentSwitchesItsOwnObject) {
    Serve(R"({"showAds": 0})");
    engine::SceneObject* own = nullptr;
    LoadScene("Ads", [&](engine::Scene& scene) {
        own = &scene.CreateObject("AdButton", false);
        own->AddComponent<VFQABTestShowAdsActive>();
    });
    own->SetActive(true);
    EXPECT_FALSE(own->ActiveSelf());
    EXPECT_FALSE(World().Prefs().HasKey("showNoMoreLivesAds")) << "only read for a no-more-lives offer";
}

TEST_F(ABTestComponentsTest, MainMenuRewardFollowsTheSwitch) {
    struct Case {
        int reward;
        bool roulette;
        bool daily;
    };
    // Both entries start active, so "left as they are" shows as both on.
    const Case cases[] = {{2, true, false}, {1, false, true}, {0, false, false}, {3, true, true}, {-1, true, true}};
    for (const auto& c : cases) {
        Serve(R"({"dailyRewardOrRoulette": )" + std::to_string(c.reward) + "}");
        engine::SceneObject* roulette = nullptr;
        engine::SceneObject* daily = nullptr;
        LoadScene("Menu" + std::to_string(c.reward), [&](engine::Scene& scene) {
            roulette = &scene.CreateObject("Roulette");
            daily = &scene.CreateObject("DailyReward");
            auto& reward = scene.CreateObject("Reward").AddComponent<VFQABTestDailyReward>();
            reward.SetRouletteMainMenu(roulette);
            reward.SetDailyRewardPresentMainMenu(daily);
        });
        // No Step is needed, as the choice is already applied when LoadScene returns. The values 3
        // and -1 touch neither entry.
        EXPECT_EQ(roulette->ActiveSelf(), c.roulette) << c.reward;
        EXPECT_EQ(daily->ActiveSelf(), c.daily) << c.reward;
    }
}

class CleanModeTest : public ABTestComponentsTest {
protected:
    struct Menu {
        engine::SceneObject* challenge = nullptr;
        engine::SceneObject* easy = nullptr;
        engine::SceneObject* hard = nullptr;
        engine::SceneObject* replacement = nullptr;
        // Lists the inactive entries in the fixed order challenge, easy, hard, so a case can
        // compare one string; nothing hidden gives an empty one. The replacement is left out and
        // checked separately.
        std::string Hidden() const {
            std::string hidden;
            for (auto* entry : {challenge, easy, hard})
                if (!entry->ActiveSelf()) hidden += (hidden.empty() ? "" : ",") + entry->Name();
            return hidden;
        }
    };

    /// One start of the main menu; the clean mode applies before the first frame.
    Menu StartMenu() {
        Menu menu;
        // The counter gives each start its own scene name, while the preferences stay the same
        // between starts.
        LoadScene("MainMenu" + std::to_string(++starts_), [&](engine::Scene& scene) {
            menu.challenge = &scene.CreateObject("challenge");
            menu.easy = &scene.CreateObject("easy");
            menu.hard = &scene.CreateObject("hard");
            menu.replacement = &scene.CreateObject("NoMenu", false);
            auto& activation = scene.CreateObject("Activation").AddComponent<ActivateObjectsByTime>();
            // With a delay of 0 the replacement comes on within the two frames stepped below,
            // provided the clean mode sets this activation off.
            activation.objectsToActivate->push_back({menu.replacement, 0.0f});
            auto& clean = scene.CreateObject("Clean").AddComponent<VFQABTestCleanMode>();
            clean.SetChallenge(menu.challenge);
            clean.SetEasy(menu.easy);
            clean.SetHard(menu.hard);
            clean.SetIfNoMainMenu(&activation);
        });
        Step(2);
        return menu;
    }

    int starts_ = 0;
};

TEST_F(CleanModeTest, EachModeHidesItsEntries) {
    struct Case {
        int mode;
        const char* hidden;
        bool replaced;
    };
    // Mode 3 is left to the tests below because its result depends on the stored count. The modes
    // here must not write that count, which the last check confirms.
    const Case cases[] = {
        {0, "", false}, {1, "challenge,easy,hard", false}, {2, "easy,hard", false}, {4, "", true}, {5, "", false}};
    for (const auto& c : cases) {
        Serve(R"({"CleanMode": )" + std::to_string(c.mode) + "}");
        const Menu menu = StartMenu();
        EXPECT_EQ(menu.Hidden(), c.hidden) << c.mode;
        EXPECT_EQ(menu.replacement->ActiveSelf(), c.replaced) << c.mode;
    }
    EXPECT_FALSE(World().Prefs().HasKey("cleanStatus"));
}

TEST_F(CleanModeTest, LittleByLittleShowsMoreOnEachStart) {
    Serve(R"({"CleanMode": 3})");
    EXPECT_EQ(StartMenu().Hidden(), "challenge,easy,hard");
    EXPECT_EQ(StartMenu().Hidden(), "easy,hard");
    EXPECT_EQ(StartMenu().Hidden(), "");
    // The count goes up once per start: 1 hides all three, 2 leaves challenge visible, 3 shows
    // everything, and the fourth start still raises it to 4.
    EXPECT_EQ(World().Prefs().GetInt("cleanStatus"), 3);
    EXPECT_EQ(StartMenu().Hidden(), "");
    EXPECT_EQ(World().Prefs().GetInt("cleanStatus"), 4);
}

TEST_F(CleanModeTest, LittleByLittleCountNeverOverflows) {
    Serve(R"({"CleanMode": 3})");
    // One more increment from here would overflow a signed int, so the count has to stay at its
    // maximum and still read as everything shown.
    World().Prefs().SetInt("cleanStatus", std::numeric_limits<int>::max());
    EXPECT_EQ(StartMenu().Hidden(), "");
    EXPECT_EQ(World().Prefs().GetInt("cleanStatus"), std::numeric_limits<int>::max());
}

}  // namespace
