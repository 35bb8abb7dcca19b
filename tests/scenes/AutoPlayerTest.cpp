/*
 * Lets a bot play whole games and checks the lines it reports, the level it reaches and the lives
 * and coins left over. Each test starts the game, may first change the settings or the saved
 * state, and then calls AutoPlay, which puts a bot into the running world, moves time on until the
 * bot has finished and returns its lines. StartGame has to come before AutoPlay, because the bot
 * is created in that world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "scenes/AutoPlayer.h"
#include "scenes/GameInventory.h"
#include "tests/scenes/GameSceneTest.h"
#include "tests/support/TempFolder.h"

namespace scenes_test {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::StartsWith;

class AutoPlayerTest : public GameSceneTest {
protected:
    /// Plays `levels` levels with the bot; its report lines.
    std::vector<std::string> AutoPlay(int levels, std::function<void(double)> passTime = {}) {
        auto& bot = World().Scenes().PersistentScene().CreateObject("AutoPlayer").AddComponent<scenes::AutoPlayer>();
        bot.levelsToPlay = levels;
        bot.passTime = std::move(passTime);
        std::vector<std::string> lines;
        // The handler writes into a local of this method, so the bot must be gone before the
        // method returns. It is attached before any time passes, so no line of the play is missed.
        bot.onReport.Add([&lines](const std::string& line) { lines.push_back(line); });
        // A generous bound: a level takes the bot about a second.
        for (int second = 0; second < 10 * levels && !bot.Finished(); ++second) Runtime().AdvanceRealTime(1.0);
        // A fatal ASSERT can't be used in a method that returns a value, so a bot that ran out of
        // time is noted as a failure and the lines so far are still returned.
        EXPECT_TRUE(bot.Finished());
        // Done: the next game has a bot of its own.
        World().Destroy(bot.Owner());
        Step();
        return lines;
    }

    // Looks the inventory up on each call, so it can be used again after Relaunch without holding
    // on to a reference from before it.
    float StoredLives() { return World().Scenes().FindComponent<scenes::GameInventory>()->Lives().GetQuantity(); }
};

TEST_F(AutoPlayerTest, ThirtyLevelsOnAFreshGameThenTheNextLaunchGoesOnWhereItStopped) {
    StartGame("en");
    const std::vector<std::string> lines = AutoPlay(30);
    // Thirty level lines and one closing line. This is fatal because the loop below indexes the
    // first thirty.
    ASSERT_EQ(lines.size(), 31u);
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_THAT(lines[i], StartsWith("autoplay: level " + std::to_string(i + 1) + " ")) << lines[i];
    }
    EXPECT_EQ(lines.back(), "autoplay: played 30 levels, reached level 31");
    EXPECT_EQ(VFTGameManager::ActualLevel(), 31);
    const float lives = StoredLives();
    EXPECT_GE(lives, 1.0f);
    EXPECT_THAT(Errors(), IsEmpty());

    Relaunch();
    EXPECT_TRUE(Showing(ObjectsNames::UI_MainMenu));
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_MainMenu), "LevelReached/Text"), "Level 31");
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_MainMenu), "Lives/Count"), std::to_string(static_cast<int>(lives)));
    EXPECT_EQ(StoredLives(), lives);
    Tap(Screen(ObjectsNames::UI_MainMenu)->FindChild("PlayButton"));
    ASSERT_TRUE(Showing(ObjectsNames::UI_GamePlay));
    EXPECT_EQ(VFTGameManager::ActualLevel(), 31);
    EXPECT_EQ(TextAt(Screen(ObjectsNames::UI_GamePlay), "LevelTitle"), "Level 31");
    const auto* fill = Screen(ObjectsNames::UI_GamePlay)->GetComponent<VFTFillLevelInfo>();
    ASSERT_TRUE(fill->LevelData());
    EXPECT_EQ(fill->LevelData()->Objectimageid(),
              World().Scenes().FindComponent<VFTGameManager>()->GetLevelData(31)->Objectimageid());
}

TEST_F(AutoPlayerTest, TheLastLevelsEndTheRunAtTheEndOfTheGame) {
    StartGame("en");
    // With a maximum of 100, last is 99 and the run starts at 98. The bot plays 98 and 99, then
    // stops at 100 although it was asked for 10 levels.
    const int last = World().Scenes().FindComponent<VFTGameManager>()->GetMaxLevel() - 1;
    VFTGameManager::SetActualLevel(last - 1);
    const std::vector<std::string> lines = AutoPlay(10);
    // Guards the size() - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "autoplay: the game is finished at level " + std::to_string(last + 1));
    EXPECT_EQ(lines.back(), "autoplay: played 2 levels, reached level " + std::to_string(last + 1));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AutoPlayerTest, FullScreenHouseAdsBetweenLevelsAreClosedAndThePlayGoesOn) {
    // The shipped remote settings with a full-screen ad every few levels won.
    std::ifstream in(VF_BINARY_DIR "/assets/remote/default.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string document = text.str();
    const std::string off = "\"fullAds\": 0";
    // If the setting were missing, replace() would be given npos and throw, so the test stops here
    // with a clear failure.
    ASSERT_NE(document.find(off), std::string::npos);
    document.replace(document.find(off), off.size(), "\"fullAds\": 7");
    const testing_support::TempFolder folder;
    const auto remote = folder.Path() / "remote.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the game starts.
    std::ofstream(remote) << document;
    UseRemoteAddress(remote.string());
    StartGame("en");

    const std::vector<std::string> lines = AutoPlay(12);
    EXPECT_THAT(lines, Contains("autoplay: closing a house ad"));
    EXPECT_EQ(lines.back(), "autoplay: played 12 levels, reached level 13");
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AutoPlayerTest, OutOfLivesTheBotBuysMoreOrWaitsForOne) {
    StartGame("en");
    NoStoryCards();  // the wait is timed to the second
    auto* inventory = World().Scenes().FindComponent<scenes::GameInventory>();
    inventory->Lives().SetQuantity(0);
    inventory->Coins().SetQuantity(120);
    std::vector<std::string> lines = AutoPlay(2);
    EXPECT_THAT(lines, testing::Contains("autoplay: out of lives, buying lives in the store"));
    EXPECT_EQ(lines.back(), "autoplay: played 2 levels, reached level 3");
    // 120 coins before and 20 after: the run cost 100 coins in all.
    EXPECT_EQ(inventory->Coins().GetQuantity(), 20.0f);

    Tap(Screen(ObjectsNames::UI_GamePlay)->FindChild("HomeButton"));
    inventory->Lives().SetQuantity(0);
    Step();
    double waited = 0;
    // The bot's wait goes through this hook, which adds up the seconds and moves the clock by the
    // same amount, so twenty minutes pass without real waiting.
    lines = AutoPlay(2, [&](double seconds) {
        waited += seconds;
        Runtime().AdvanceClock(seconds);
    });
    EXPECT_THAT(lines, testing::Contains("autoplay: out of lives, waiting 19:59 for the next one"));
    EXPECT_EQ(lines.back(), "autoplay: played 2 levels, reached level 5");
    // Twenty minutes are 1200 seconds. The margin of 2 covers the time that passes before the bot
    // begins to wait, which is also why it reports 19:59.
    EXPECT_NEAR(waited, 20 * 60, 2.0);
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
}  // namespace scenes_test
