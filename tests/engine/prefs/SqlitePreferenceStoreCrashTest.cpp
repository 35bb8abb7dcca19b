// Kills a process that plays frames against the saved game at random moments, many times over,
// and checks after every kill that nothing reported as durable was lost and no frame was split.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>

#include "tests/engine/prefs/SaveFolder.h"
#include "tests/support/KilledChild.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::SaveFolder;

constexpr int kKills = 60;
constexpr auto kTimeBudget = std::chrono::seconds(45);

/// Starts the child on `dataDir` and kills it after `playFor` or `reports` lines (see PlayAndKill).
testing_support::ChildRun PlayAndKill(const std::filesystem::path& dataDir, std::chrono::milliseconds playFor,
                                      long reports) {
    return testing_support::PlayAndKill({VF_PREFS_CRASH_CHILD, dataDir.string()}, playFor, reports);
}

/// The highest counter the child reported as durable, or -1 when it reported none.
int LastDurable(const std::string& output) {
    std::istringstream lines(output);
    int last = -1;
    for (std::string word; lines >> word;) {
        int counter = -1;
        if (word == "durable" && lines >> counter) last = std::max(last, counter);
    }
    return last;
}

TEST(SqlitePreferenceStoreCrashTest, AKillNeverLosesDurableFramesNorSplitsAFrame) {
    ASSERT_TRUE(std::filesystem::exists(VF_PREFS_CRASH_CHILD)) << VF_PREFS_CRASH_CHILD;
    SaveFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    int durable = 0;
    int kills = 0;
    const auto giveUpAt = Clock::now() + kTimeBudget;
    for (; kills < kKills && Clock::now() < giveUpAt; ++kills) {
        using std::chrono::milliseconds;
        const auto moment = testing_support::RandomKillMoment(random, 30, milliseconds(300), milliseconds(0),
                                                              milliseconds(60));
        const auto run = PlayAndKill(folder.Path(), moment.playFor, moment.reports);
        ASSERT_TRUE(run.killed) << "the child ended by itself after printing:\n" << run.output;
        durable = std::max(durable, LastDurable(run.output));

        auto store = folder.Open();
        ASSERT_TRUE(store->IsPersistent());
        const int counter = store->GetInt("counter");
        ASSERT_GE(counter, durable) << "kill " << kills << " lost frames reported as durable";
        if (store->HasKey("counter")) {
            // All eleven keys of a frame or none of them: never a frame half on disk.
            ASSERT_EQ(store->Size(), 11u) << "kill " << kills;
            ASSERT_EQ(store->GetInt("pairA"), counter) << "kill " << kills;
            ASSERT_EQ(store->GetString("pairB"), std::to_string(counter)) << "kill " << kills;
            for (int slot = 0; slot < 8; ++slot) {
                ASSERT_EQ(store->GetFloat("slot " + std::to_string(slot)), static_cast<float>(counter)) << slot;
            }
        } else {
            ASSERT_EQ(store->Size(), 0u) << "kill " << kills;
        }
        durable = counter;  // what the next child starts from
    }
    for (const auto& entry : folder.Log().Entries()) ADD_FAILURE() << entry.category << ": " << entry.message;
    EXPECT_GE(kills, 50) << "the time budget ran out";
    EXPECT_GT(durable, 0) << "the child never made a frame durable";
}

}  // namespace
