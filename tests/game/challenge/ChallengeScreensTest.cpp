/*
 * Checks what the challenge screens make of a row and of the game's mode. The difficulty stars and
 * the chest's contents are worked out by static functions and tested on parsed rows alone. The
 * icon burst, the power-up bar and the unlock notice run in a loaded scene, where the tests change
 * the manager's row, its level selection or the stored level and then refresh or advance time.
 * Setting a level selection on the manager is what puts the game in a challenge.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/challenge/ChallengeRowInPlay.h"
#include "game/challenge/VFQChallenge.h"
#include "game/challenge/VFQChallengeNotification.h"
#include "game/challenge/VFQChallengeOpenPresent.h"
#include "game/challenge/VFQChallengeShowPowerUps.h"
#include "game/challenge/VFQChallengeUIInfo.h"
#include "game/challenge/VFQChallengeUIPrize.h"
#include "game/core/VFTGameManager.h"
#include "tests/game/challenge/ChallengeFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using Challenge::ChallengeRow;
using Challenge::VFQChallengeOpenPresent;
using Challenge::VFQChallengeUIInfo;
using Challenge::VFQChallengeUIPrize;
using challenge_testing::Row;
using R = ChallengeRow;

class ChallengeScreensTest : public testing_support::WorldTest {
protected:
    // The fields not named keep the fixture's plain values, so a case lists only what its result
    // depends on.
    ChallengeRow Parse(const std::map<int, std::string>& fields) {
        return ChallengeRow::Parse(Row("c", fields), World().Prefs());
    }
};

TEST_F(ChallengeScreensTest, TheDifficultyIsTheAverageOfTheLimitsHalvesToEven) {
    struct Case {
        float min, max;
        int level;
    };
    // Limits 0 and 1 average 0.5 and give 0, 1 and 2 average 1.5 and give 2, and 1 and 4 average
    // 2.5 and give 2. Plus or minus 2147483648 is what an empty limit parses to, and it must not
    // pull the level along: 2 with an open maximum stays 2.
    const Case cases[] = {{0, 1, 0}, {1, 2, 2}, {1, 1, 1}, {0, 2, 1}, {1, 4, 2}, {-2147483648.0f, 2147483648.0f, 0},
                          {-2147483648.0f, 1, 0}, {2, 2147483648.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.max));
        EXPECT_EQ(VFQChallengeUIInfo::DifficultAverage(c.min, c.max), c.level);
    }
    const auto easy = Parse({{R::INDEX_DIFFICULT_MIN, "0"}, {R::INDEX_DIFFICULT_MAX, "1"}});
    // Level 0 still fills one star of three, and level 2 fills them all.
    EXPECT_NEAR(VFQChallengeUIInfo::StarsFill(easy), 0.33f, 1e-6f);
    const auto hard = Parse({{R::INDEX_DIFFICULT_MIN, "1"}, {R::INDEX_DIFFICULT_MAX, "2"}});
    EXPECT_NEAR(VFQChallengeUIInfo::StarsFill(hard), 1.0f, 0.01f);
    EXPECT_EQ(VFQChallengeUIInfo::TitleKey(Parse({{R::INDEX_TITLE, ""}})), "CHALLENGE");
}

TEST_F(ChallengeScreensTest, ThePresentShowsTheChestsShareOfThePrizeWithinItsLimits) {
    struct Case {
        std::map<int, std::string> fields;
        std::array<int, 4> icons;  ///< lives, stars, help, glasses
    };
    // The sign of the percentage does not count: -30 takes 30 percent, so 10 hearts give 3 and 5
    // stars give 1.5, cut to 1. Values above 100 act as 100, which makes 5000 percent of 2 hearts
    // just 2. MAX_ICONS limits the four kinds together and is used up in their order, so two
    // billion hearts leave no icon for the 9 stars.
    const Case cases[] = {
        {{{R::INDEX_PERCENTAJE_CHEST, "-30"}, {R::INDEX_HEARTS, "10"}, {R::INDEX_STARS, "5"}, {R::INDEX_SHARE, "0"},
          {R::INDEX_GLASSES, "0"}},
         {3, 1, 0, 0}},
        {{{R::INDEX_PERCENTAJE_CHEST, "50"}, {R::INDEX_HEARTS, "0"}, {R::INDEX_STARS, "0"}, {R::INDEX_SHARE, "0"},
          {R::INDEX_GLASSES, "3"}},
         {0, 0, 0, 1}},
        {{{R::INDEX_PERCENTAJE_CHEST, "5000"}, {R::INDEX_HEARTS, "2"}, {R::INDEX_STARS, "1"}, {R::INDEX_SHARE, "0"},
          {R::INDEX_GLASSES, "0"}},
         {2, 1, 0, 0}},
        {{{R::INDEX_PERCENTAJE_CHEST, "100"}, {R::INDEX_HEARTS, "2000000000"}, {R::INDEX_STARS, "9"}},
         {VFQChallengeOpenPresent::MAX_ICONS, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto icons = VFQChallengeUIPrize::PresentQuantities(Parse(c.fields));
        EXPECT_EQ(icons, c.icons);
    }
}

TEST_F(ChallengeScreensTest, IconsComeOutOneAtATimeAndAreDestroyedWithTheScreen) {
    World().Service<engine::Templates>().Register("Icon", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
    });
    VFQChallengeOpenPresent* present = nullptr;
    engine::SceneObject* burst = nullptr;
    LoadScene("Prize", [&](engine::Scene& scene) {
        auto& popup = scene.CreateObject("Prize");
        burst = &popup.AddChild("Burst");
        present = &popup.AddComponent<VFQChallengeOpenPresent>();
        present->parentToInstantiate = burst;
        present->templatesToShare = {"Icon", "Icon", "", "Icon"};
    });
    // The first kind gives two icons and the second one, which makes the three children expected.
    // The third kind has an empty template name, so its 3 are counted down to 0 without creating
    // anything.
    present->quantity = {2, 1, 3, 0};
    present->ShowTemplates();
    Runtime().AdvanceGameTime(0.3);
    EXPECT_EQ(burst->Children().size(), 1u) << "the first after the offset";
    Runtime().AdvanceGameTime(3.0);
    EXPECT_EQ(present->quantity, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(burst->Children().size(), 3u) << "a kind without a template shows nothing";

    // Only the popup is switched off, so the burst object still exists and its children can be
    // counted. A frame runs before the count so that the destruction can take effect.
    present->Owner().SetActive(false);
    Step();
    EXPECT_TRUE(burst->Children().empty()) << "destroyed, not only hidden";
}

TEST_F(ChallengeScreensTest, ThePowerUpBarHidesOnlyInAChallengeThatForbidsIt) {
    VFTGameManager* manager = nullptr;
    engine::SceneObject* bar = nullptr;
    Challenge::VFQChallengeShowPowerUps* show = nullptr;
    LoadScene("Play", [&](engine::Scene& scene) {
        manager = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
        bar = &scene.CreateObject("Bar");
        show = &scene.CreateObject("Screen").AddComponent<Challenge::VFQChallengeShowPowerUps>();
        show->gameManager = manager;
        show->powerUpsParent = bar;
    });
    // The row forbids power-ups from the start, yet the bar must stay until a level selection is
    // set: the row alone does not mean that a challenge is being played.
    manager->actualChallengeRow =
        std::make_shared<Challenge::ChallengeRowInPlay>(Parse({{R::INDEX_POWER_UP_ACTIVES, "0"}}), World());
    show->Refresh();
    EXPECT_TRUE(bar->ActiveSelf()) << "normal mode";
    FilmLevelsData level;
    manager->SetActualChallengeFilmLevelsGamePlay({level});
    show->Refresh();
    EXPECT_FALSE(bar->ActiveSelf());
    // The row is replaced while the challenge runs, so Refresh has to read the manager's current
    // row each time.
    manager->actualChallengeRow =
        std::make_shared<Challenge::ChallengeRowInPlay>(Parse({{R::INDEX_POWER_UP_ACTIVES, "1"}}), World());
    show->Refresh();
    EXPECT_TRUE(bar->ActiveSelf());
}

TEST_F(ChallengeScreensTest, TheUnlockNoticeComesOnTheChallengesLevelInTheNormalModeOnly) {
    Challenge::VFQChallenge* panel = nullptr;
    Challenge::VFQChallengeNotification* notice = nullptr;
    VFTGameManager* manager = nullptr;
    World().Prefs().SetInt("AL", 1);
    LoadScene("Menu", [&](engine::Scene& scene) {
        manager = &scene.CreateObject("GameManager").AddComponent<VFTGameManager>();
        panel = &scene.CreateObject("Challenge").AddComponent<Challenge::VFQChallenge>();
        panel->initInStart = false;
        notice = &scene.CreateObject("Notice").AddComponent<Challenge::VFQChallengeNotification>();
    });
    panel->SetCsv(Row("c", {{R::INDEX_MIN_LEVEL_TO_ACTIVATE, "5"}}));
    int fired = 0;
    notice->onUnlockChallengeEvent.Add([&] { ++fired; });
    // Levels 3 and 4 lie below the row's minimum of 5, and the event must wait for 5 itself.
    for (const int level : {3, 4}) {
        World().Prefs().SetInt("AL", level);
        notice->CheckChallenge();
    }
    EXPECT_EQ(fired, 0);
    World().Prefs().SetInt("AL", 5);
    notice->CheckChallenge();
    EXPECT_EQ(fired, 1);
    FilmLevelsData level;
    manager->SetActualChallengeFilmLevelsGamePlay({level});
    // AL and ALCha both stand at the required 5 now, so neither level number gives a reason for
    // silence; the running challenge does.
    World().Prefs().SetInt("ALCha", 5);
    notice->CheckChallenge();
    EXPECT_EQ(fired, 1) << "not in a challenge";
}

}  // namespace
