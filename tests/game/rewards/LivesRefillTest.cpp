/*
 * Checks that lost lives come back one per wait, up to the starting number, whether the game runs,
 * sits idle or is closed. The fixture puts the lives and their refill on one object and collects
 * the size of each refill in regained_. Tests lower the quantity, step a frame so the countdown
 * begins, then move the clock and step again. The restart test builds its own two runtimes on one
 * data directory, because the refill has to carry on from what was saved.
 */
#include <gtest/gtest.h>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/rewards/LivesRefill.h"
#include "game/services/remote/RemoteSettingsService.h"
#include "tests/game/services/remote/RemoteFixture.h"

namespace {

/// Lives and their refill on one object, as the main scene has them; the remote settings come
/// from a file the test may write.
class LivesRefillTest : public remote_testing::RemoteTest {
protected:
    LivesRefillTest() {
        // Created inactive and switched on last, so the refill has its lives and its listener
        // before it first runs.
        auto& object = World().Scenes().ActiveScene().CreateObject("Lives", false);
        lives_ = &object.AddComponent<ORBPackageable>();
        lives_->id = 2;
        lives_->initQuantity = 5;
        refill_ = &object.AddComponent<LivesRefill>();
        refill_->lives = lives_;
        refill_->onLivesRegained.Add([this](int count) { regained_.push_back(count); });
        object.SetActive(true);
    }
    void Minutes(double minutes) {
        // Moving the clock comes first, so that the frame run by Step sees the new time and hands
        // out the lives that are due.
        Runtime().AdvanceClock(minutes * 60);
        Step();
    }

    ORBPackageable* lives_;
    LivesRefill* refill_;
    std::vector<int> regained_;
};

TEST_F(LivesRefillTest, ALifeComesBackAtTheEndOfEachWaitUpToTheStartingNumber) {
    Step();
    EXPECT_FALSE(refill_->SecondsToNextLife()) << "full lives: no countdown";
    EXPECT_EQ(refill_->CountdownText(), "");
    lives_->SetQuantity(3);
    // This frame notices the two missing lives and starts the first wait of 1,200 seconds.
    Step();
    EXPECT_EQ(refill_->CountdownText(), "20:00");
    Minutes(0.5);
    EXPECT_EQ(refill_->CountdownText(), "19:30");
    Minutes(19.5);
    EXPECT_EQ(lives_->GetQuantity(), 4);
    EXPECT_EQ(refill_->CountdownText(), "20:00") << "the next wait starts where the last ended";
    Minutes(20);
    EXPECT_EQ(lives_->GetQuantity(), 5);
    EXPECT_FALSE(refill_->SecondsToNextLife());
    Minutes(60);
    EXPECT_EQ(lives_->GetQuantity(), 5) << "never beyond the starting number";
    EXPECT_EQ(regained_, (std::vector<int>{1, 1}));
}

TEST_F(LivesRefillTest, AnAbsenceGivesOneLifePerWaitPassed) {
    lives_->SetQuantity(0);
    Step();
    Minutes(50);  // two waits and half of the third
    EXPECT_EQ(lives_->GetQuantity(), 2);
    EXPECT_EQ(refill_->CountdownText(), "10:00");
    // A day holds 72 waits of 20 minutes, but three lives are missing, so three come back. Lives
    // regained together are reported in one event carrying their count, hence {2, 3}.
    Minutes(24 * 60);
    EXPECT_EQ(lives_->GetQuantity(), 5);
    EXPECT_EQ(regained_, (std::vector<int>{2, 3}));
}

TEST_F(LivesRefillTest, AClockSetBackLeavesAtMostOneWait) {
    lives_->SetQuantity(1);
    Step();
    // Measured against the old target, the wait would now last three days and 20 minutes; it is
    // cut to one full wait.
    Minutes(-3 * 24 * 60);
    EXPECT_EQ(refill_->CountdownText(), "20:00");
    Minutes(20);
    EXPECT_EQ(lives_->GetQuantity(), 2);
}

TEST_F(LivesRefillTest, TheWaitIsARemoteSettingHeldToSaneBounds) {
    struct Case {
        const char* value;
        int wait;
    };
    // 90 passes unchanged, 0 is raised to the shortest wait, the huge value is lowered to the
    // longest, and text instead of a number gives the usual 1,200 seconds.
    for (const Case c : {Case{"90", 90}, Case{"0", LivesRefill::SHORTEST_WAIT_SECONDS},
                         Case{"99999999", LivesRefill::LONGEST_WAIT_SECONDS}, Case{"\"soon\"", 1200}}) {
        SCOPED_TRACE(c.value);
        // The value goes into the JSON as it stands, which is why the text case carries its own
        // quotes.
        WriteDocument(std::string(R"({"settings": {"lifeWaitSeconds": )") + c.value + "}}");
        RemoteSettingsService::Of(World()).FetchNow();
        ASSERT_TRUE(WaitForFetch());
        EXPECT_EQ(refill_->WaitSeconds(), c.wait);
    }
    lives_->SetQuantity(4);
    Step();
    EXPECT_EQ(refill_->CountdownText(), "20:00");
}

// Two launches on one saved game, so no fixture world.
TEST(LivesRefillRestartTest, LivesComeBackWhileTheGameIsClosed) {
    engine::HeadlessRuntime::Options options;
    options.makePrefs = &engine::SqlitePreferenceStore::ForDataDir;
    const auto launch = [](engine::HeadlessRuntime& game, float quantity) {
        auto& object = game.GetWorld().Scenes().ActiveScene().CreateObject("Lives", false);
        auto& lives = object.AddComponent<ORBPackageable>();
        lives.id = 2;
        lives.initQuantity = 5;
        // A negative quantity means the saved number is left alone, as the second launch needs.
        // The returned pointer is good for as long as its runtime lives.
        if (quantity >= 0) lives.SetQuantity(quantity);
        object.AddComponent<LivesRefill>().lives = &lives;
        object.SetActive(true);
        game.Step();
        return &lives;
    };
    std::filesystem::path dataDir;
    {
        engine::StaticState::ResetAll();
        engine::HeadlessRuntime game(options);
        launch(game, 0);
        dataDir = game.Shutdown();
    }
    engine::StaticState::ResetAll();
    options.dataDir = dataDir;
    // 41 minutes cover two waits of 20 and one minute to spare, so the 0 lives saved by the first
    // launch become 2.
    options.start = options.start.AddSeconds(41 * 60);
    {
        engine::HeadlessRuntime again(options);
        const ORBPackageable* lives = launch(again, -1);
        EXPECT_EQ(lives->GetQuantity(), 2);
    }
    // Removed after the block above has destroyed the second game, which was using this directory.
    std::filesystem::remove_all(dataDir);
    engine::StaticState::ResetAll();
}

}  // namespace
