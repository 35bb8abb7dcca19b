// Kills the real game with SIGKILL while it plays by itself, a few dozen times on one saved game,
// and checks after each kill that the save opens sound and kept every level reported as played.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/app/HeadlessGameFolder.h"
#include "tests/support/KilledChild.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKills = 24;
constexpr auto kTimeBudget = std::chrono::seconds(90);

/// The highest level of an "autoplay: level L ..." line, or 0.
int LastLevelAnswered(const std::string& output) {
    static constexpr std::string_view prefix = "autoplay: level ";
    int last = 0;
    for (std::size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1)) {
        const char* digits = output.data() + at + prefix.size();
        int level = 0;
        const auto [end, error] = std::from_chars(digits, output.data() + output.size(), level);
        if (error == std::errc() && end != digits && *end == ' ') last = std::max(last, level);
    }
    return last;
}

class GameKillTest : public ::testing::Test, protected testing_support::HeadlessGameFolder {};

TEST_F(GameKillTest, AKillDuringPlayLosesAtMostTheLevelInTransitionAndNeverRestarts) {
    const std::string game = VF_BINARY_DIR "/app/vantorflick";
    ASSERT_TRUE(std::filesystem::exists(game)) << game;
    const auto data = folder_ / "data";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int stored = 0;
    int furthest = 0;
    int kills = 0;
    const auto giveUpAt = Clock::now() + kTimeBudget;
    for (; kills < kKills && Clock::now() < giveUpAt; ++kills) {
        using std::chrono::milliseconds;
        const auto moment = testing_support::RandomKillMoment(random, 3, milliseconds(20000), milliseconds(200),
                                                              milliseconds(1500));
        const auto run = testing_support::PlayAndKill(
            {game, "--headless", "--language", "en", "--autoplay", "100000", "--data-dir", data.string(),
             "--assets", VF_BINARY_DIR "/assets"},
            moment.playFor, moment.reports);
        // A game played to its last level ends by itself; the save is checked all the same, and
        // the next runs play a new game.
        const bool finished = run.output.find("autoplay: the game is finished") != std::string::npos;
        ASSERT_TRUE(run.killed || finished) << "the game ended by itself after printing:\n" << run.output;

        auto save = engine::SqlitePreferenceStore::ForDataDir(data);
        ASSERT_TRUE(save->IsPersistent()) << "kill " << kills;
        ASSERT_FALSE(std::filesystem::exists(data / "prefs.db.corrupt-1")) << "kill " << kills << " damaged the save";
        const int level = save->GetInt("AL");
        ASSERT_GE(level, stored) << "kill " << kills << " went back to an earlier level";
        ASSERT_GE(level, LastLevelAnswered(run.output)) << "kill " << kills << " lost a level it had reported:\n"
                                                        << run.output;
        stored = level;
        furthest = std::max(furthest, level);
        if (!run.killed) {
            save.reset();
            std::filesystem::remove_all(data);
            stored = 0;
        }
    }
    EXPECT_GE(kills, kKills) << "the time budget ran out";
    EXPECT_GT(furthest, 1) << "the game never got past its first level";
}

}  // namespace
