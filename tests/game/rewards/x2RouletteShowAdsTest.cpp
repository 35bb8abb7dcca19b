/*
 * The remote value x2RouletteFullScreen decides which of two objects is active once the component
 * is switched on: a positive value picks the doubled one, 0 picks neither and -1 picks the heart.
 */
#include <gtest/gtest.h>

#include "game/rewards/x2RouletteShowAds.h"
#include "tests/game/services/remote/RemoteFixture.h"

namespace {

class X2RouletteShowAdsTest : public remote_testing::RemoteTest {};

TEST_F(X2RouletteShowAdsTest, TheDoublingScreenFollowsItsSwitch) {
    struct Case {
        int enable;
        bool doubled, heart;
    };
    const Case cases[] = {{-1, false, true}, {0, false, false}, {1, true, false}, {5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enable);
        WriteDocument(R"({"config": {"x2RouletteFullScreen": )" + std::to_string(c.enable) + "}}");
        VFQABTesting::Init();
        ASSERT_TRUE(WaitForFetch());
        auto& scene = World().Scenes().ActiveScene();
        auto& doubled = scene.CreateObject("X2");
        auto& heart = scene.CreateObject("Heart");
        heart.SetActive(false);
        // The prize starts inactive so that both targets are assigned before activation makes the
        // choice. X2 starts active and Heart inactive, so case 0 shows X2 being switched off.
        auto& prize = scene.CreateObject("Prize", false);
        auto& ads = prize.AddComponent<x2RouletteShowAds>();
        ads.x2RouletteFullScreen = &doubled;
        ads.heartFullScreen = &heart;
        prize.SetActive(true);
        EXPECT_EQ(doubled.ActiveSelf(), c.doubled);
        EXPECT_EQ(heart.ActiveSelf(), c.heart);
    }
}

}  // namespace
