/*
 * Plays the achievement rules, score posting and sign-in against the local games service. The
 * fixture declares the achievements and leaderboards under the ids the rules use, adds the manager
 * and counts the completion events. Progress is counted with or without a sign-in, but unlocks and
 * scores reach the service only while the player is signed in. Answers arrive on later frames, so
 * the tests step after a call before they look at its result. Streaks, answer times and the last
 * spin are kept in the preferences, where tests can set or read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/core/SceneManager.h"
#include "engine/time/DateTime.h"
#include "game/core/VFTGameManager.h"
#include "game/services/games/CallIfGoogleGamesIsAuthenticated.h"
#include "game/services/games/GoogleGameServicesFinder.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/LocalGamesService.h"
#include "game/services/games/VFQGoogleGameServices.h"
#include "game/services/games/VFQGoogleGameServicesFinder.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::DateTime;

class GoogleGameServicesTest : public testing_support::WorldTest {
protected:
    GoogleGameServicesTest() {
        auto& object = World().Scenes().PersistentScene().CreateObject("GameSystems");
        rules_ = &object.AddComponent<VFQGoogleGameServices>();
        local_ = &World().Service<LocalGamesService>();
        // The ids are read from the rules component, which is why it is added first; the test
        // repeats none of them.
        for (const std::string* id : {&rules_->PERFECTION, &rules_->FASTER_THAN_LIGHT, &rules_->THE_END,
                                      &rules_->cinema3D.achievementID, &rules_->spinThatWheel.achievementID}) {
            local_->DeclareAchievement(*id);
        }
        local_->DeclareLeaderboard(rules_->LEADER_BOARD_ID, 100);
        local_->DeclareLeaderboard(rules_->LEADER_BOARD2_ID, 10);
        manager_ = &object.AddComponent<GoogleGameServicesManager>();
        rules_->onPerfectionComplete.Add([this] { ++perfection_; });
        rules_->onFasterThanLightComplete.Add([this] { ++faster_; });
        rules_->cinema3D.onComplete.Add([this] { ++cinema_; });
        Step();
    }

    void SignIn(bool accept) {
        // `accept` is captured by value, because the service keeps the prompt after this function
        // has returned.
        local_->SetSignInPrompt([accept](std::function<void(bool)> answer) { answer(accept); });
        manager_->ShowAuthenticateDialog(nullptr);
        Step(3);
    }

    bool Unlocked(const std::string& id) {
        bool unlocked = false;
        // The callback writes to a local variable, so the answer has to arrive within the two
        // frames stepped below. Without an answer the result is false.
        manager_->GetAchievement(id, [&](const GamesAchievement& a) { unlocked = a.unlocked; });
        Step(2);
        return unlocked;
    }

    VFQGoogleGameServices* rules_ = nullptr;
    GoogleGameServicesManager* manager_ = nullptr;
    LocalGamesService* local_ = nullptr;
    int perfection_ = 0, faster_ = 0, cinema_ = 0;
};

TEST_F(GoogleGameServicesTest, PerfectionUnlocksOnTheThirtiethRightAnswerInARowOnly) {
    SignIn(true);
    ASSERT_TRUE(manager_->IsAuthenticated());
    // 29 right answers are one short. The wrong one clears them, the next counts as 1 and 28 more
    // make 29 again, so the call after that is the thirtieth in a row.
    for (int i = 0; i < 29; ++i) rules_->IncrementPerfection();
    rules_->WrongAnswer();
    EXPECT_EQ(rules_->IncrementPerfection(), 1) << "a wrong tap starts the run again";
    for (int i = 0; i < 28; ++i) rules_->IncrementPerfection();
    Step(6);
    EXPECT_FALSE(Unlocked(rules_->PERFECTION));
    EXPECT_EQ(rules_->IncrementPerfection(), 30);
    Step(6);
    EXPECT_TRUE(Unlocked(rules_->PERFECTION));
    EXPECT_EQ(perfection_, 1);
    // A thirty-first right answer passes the target again but must not raise the completion event
    // a second time.
    rules_->IncrementPerfection();
    Step(6);
    EXPECT_EQ(perfection_, 1) << "unlocked before: the list runs once";
}

TEST_F(GoogleGameServicesTest, FasterThanLightNeedsFiveRightAnswersWithinFifteenSeconds) {
    SignIn(true);
    // The answers come at 0, 4, 8, 12 and 16 s, so five of them span 16 s, one more than allowed.
    for (int i = 0; i < 4; ++i) {
        rules_->SaveLevelCompleteTime();
        Runtime().AdvanceRealTime(4.0);  // the fifth comes 16 s after the first
    }
    rules_->SaveLevelCompleteTime();
    Step(6);
    EXPECT_EQ(faster_, 0);
    const std::string stored = World().Prefs().GetString(rules_->FASTER_THAN_LIGHT);
    // Finds a point after the first comma, so the times are stored with fractions, written with a
    // point because the comma separates the entries.
    EXPECT_EQ(stored.find(".", stored.find(',') + 1) != std::string::npos, true) << stored;
    // Three commas separate four times: 4, 8, 12 and 16 s are left.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), ','), 3) << "the first answer dropped out: " << stored;
    // A sixth answer, still at 16 s, completes five from 4 to 16 s. That is a span of 12 s, so the
    // achievement unlocks.
    rules_->SaveLevelCompleteTime();
    Step(6);
    EXPECT_EQ(faster_, 1);
    EXPECT_TRUE(Unlocked(rules_->FASTER_THAN_LIGHT));
}

TEST_F(GoogleGameServicesTest, RouletteDaysCountCalendarDays) {
    struct Case {
        DateTime first, second;
        int expected;  // the count after both spins, from a count of 3
    };
    // The next calendar day counts, whether the spins are 38 hours or 2 minutes apart. A skipped
    // day clears the count and a second spin on the same day leaves it at 3. In the last case the
    // day of the month goes from 10 to 11, yet two months lie between, so comparing day numbers
    // alone would fail.
    const Case cases[] = {
        {DateTime::FromParts(2026, 3, 10, 9), DateTime::FromParts(2026, 3, 11, 23), 4},
        {DateTime::FromParts(2026, 3, 10, 9), DateTime::FromParts(2026, 3, 12, 9), 0},
        {DateTime::FromParts(2026, 3, 10, 9), DateTime::FromParts(2026, 3, 10, 22), 3},
        {DateTime::FromParts(2026, 3, 31, 23, 59), DateTime::FromParts(2026, 4, 1, 0, 1), 4},
        {DateTime::FromParts(2026, 12, 31, 20), DateTime::FromParts(2027, 1, 1, 8), 4},
        {DateTime::FromParts(2026, 1, 10, 9), DateTime::FromParts(2026, 3, 11, 9), 0},
    };
    for (const Case& c : cases) {
        World().Prefs().SetString(VFQGoogleGameServices::LAST_TIME_SPINNED, c.first.ToString());
        // Starting from 3 tells the outcomes apart: 4 is one more day, 3 is unchanged and 0 is a
        // broken run.
        rules_->spinThatWheel.SetAchievementTimes(rules_->spinThatWheel.achievementID, 3);
        // The difference can be negative: the third case moves the clock back from 12 March to 10
        // March.
        Runtime().WallClock().AdvanceSeconds(Runtime().WallClock().Now().SecondsUntil(c.second));
        rules_->SpinThatWheel();
        EXPECT_EQ(rules_->spinThatWheel.GetAchievementTimes(), c.expected) << c.first.ToString() << " -> " << c.second.ToString();
        EXPECT_EQ(World().Prefs().GetString(VFQGoogleGameServices::LAST_TIME_SPINNED), c.second.ToString());
    }
    // A first spin ever, or an unreadable stored date, counts as the day after the last.
    for (const char* stored : {"", "10/03/2026 09:00", "2026-02-30 10:00:00"}) {
        World().Prefs().SetString(VFQGoogleGameServices::LAST_TIME_SPINNED, stored);
        rules_->spinThatWheel.ResetAchievementTimes();
        rules_->SpinThatWheel();
        EXPECT_EQ(rules_->spinThatWheel.GetAchievementTimes(), 1) << stored;
    }
}

TEST_F(GoogleGameServicesTest, ScoresFollowTheModeAndReachTheLeaderboardOnlyWhenSignedIn) {
    std::vector<std::pair<std::int64_t, std::string>> posted;
    rules_->onScorePosted.Add([&](std::int64_t score, const std::string& id) { posted.emplace_back(score, id); });
    struct Case {
        GameMode mode;
        int low, high;
        // Null for the modes that have no leaderboard, where no post is expected.
        const std::string* board;
    };
    // Normal mode multiplies 37 by 100 and adds at most 98, and infinite mode multiplies it by 10
    // and adds at most 9. The other two modes keep the plain 37.
    const Case cases[] = {
        {GameMode::NormalMode, 3700, 3798, &rules_->LEADER_BOARD_ID},
        {GameMode::InfiniteMode, 370, 379, &rules_->LEADER_BOARD2_ID},
        {GameMode::ChallengeMode, 37, 37, nullptr},
        {GameMode::ChildMode, 37, 37, nullptr},
    };
    for (const Case& c : cases) {
        VFTGameManager::SetGameMode(c.mode);
        // The ranges leave room for an added part that may differ between calls, so each mode is
        // tried 20 times.
        for (int i = 0; i < 20; ++i) {
            // Cleared each time, so that the size below counts the posts of this one call.
            posted.clear();
            const int score = rules_->PostScore(37);
            EXPECT_GE(score, c.low);
            EXPECT_LE(score, c.high);
            EXPECT_EQ(VFQGoogleGameServices::previousScore, score);
            ASSERT_EQ(posted.size(), c.board ? 1u : 0u);
            if (c.board) {
                EXPECT_EQ(posted[0], std::make_pair(std::int64_t{score}, *c.board));
            }
        }
    }
    VFTGameManager::SetGameMode(GameMode::NormalMode);
    VFQGoogleGameServices::previousScore = 500;
    // Adds to the score before it: 500 + 25 = 525. In child mode the result is 0, whatever came
    // before.
    EXPECT_EQ(rules_->AddScore(25), 525);
    VFTGameManager::SetGameMode(GameMode::ChildMode);
    EXPECT_EQ(rules_->AddScore(25), 0);

    // Signed out nothing reaches the leaderboard; signed in it does.
    VFTGameManager::SetGameMode(GameMode::NormalMode);
    // Asks for one row around the player and steps until the answer is there; the callback fills a
    // local list, so it has to come within those two frames.
    const auto best = [&] {
        LeaderboardScores list;
        local_->LoadScores(rules_->LEADER_BOARD_ID, LeaderboardStart::PlayerCentered, 1, LeaderboardCollection::Social,
                           LeaderboardTimeSpan::Daily, [&](LeaderboardScores s) { list = s; });
        Step(2);
        return list;
    };
    SignIn(true);
    EXPECT_FALSE(best().scores.empty());
    // The list has rows but none of the local player, so the scores posted above while signed out
    // did not reach the board.
    for (const auto& row : best().scores) EXPECT_NE(row.userID, LocalGamesService::LocalPlayerID);
    const int sent = rules_->PostScore(500);
    Step(2);
    const auto mine = best();
    ASSERT_EQ(mine.scores.size(), 1u);
    EXPECT_EQ(mine.scores[0].userID, LocalGamesService::LocalPlayerID);
    EXPECT_EQ(mine.scores[0].value, sent);
}

TEST_F(GoogleGameServicesTest, ItemsHeldUnlockAtTheTargetAndNeverAccumulate) {
    SignIn(true);
    rules_->Cinema3D(9);
    Step(6);
    EXPECT_EQ(rules_->cinema3D.GetAchievementTimes(), 0);
    EXPECT_EQ(cinema_, 0);
    // Two calls with 9 would add up to 18, more than the 12 that unlocks below, so a count that
    // accumulated would fire here.
    rules_->Cinema3D(9);
    Step(6);
    EXPECT_EQ(cinema_, 0) << "nothing carried over from the last call";
    rules_->Cinema3D(12);
    Step(6);
    EXPECT_EQ(cinema_, 1);
    // The stored count stays 0 even after the unlock, because the number held is compared afresh
    // on each call.
    EXPECT_EQ(rules_->cinema3D.GetAchievementTimes(), 0);
    // 1e30 does not fit an int, and a plain conversion would be undefined behaviour, so the
    // quantity is held at INT_MAX. Fractions are cut, as 7.9 to 7 shows.
    EXPECT_EQ(VFQGoogleGameServicesFinder::WholeQuantity(1e30f), INT_MAX);
    EXPECT_EQ(VFQGoogleGameServicesFinder::WholeQuantity(7.9f), 7);
}

TEST_F(GoogleGameServicesTest, ARefusedSignInLeavesTheGameAsItWasAndAchievementsWaitLocally) {
    SignIn(false);
    EXPECT_FALSE(manager_->IsAuthenticated());
    EXPECT_FALSE(manager_->WasAuthenticated());
    EXPECT_FALSE(CallIfGoogleGamesIsAuthenticated::IsAuthenticatedNow());
    // Enough answers to unlock when signed in. Here the completion event must stay silent while
    // the stored count still reaches 30.
    for (int i = 0; i < 30; ++i) rules_->IncrementPerfection();
    rules_->TheEnd();
    Step(6);
    EXPECT_EQ(perfection_, 0);
    EXPECT_EQ(World().Prefs().GetInt(rules_->PERFECTION), 30) << "the streak is still counted";

    // Accepted later: the status is stored and the next start signs in with the prompt.
    SignIn(true);
    EXPECT_TRUE(manager_->IsAuthenticated());
    EXPECT_EQ(World().Prefs().GetInt(GoogleGameServicesManager::PLAYER_PREFS_Auth_GOOGLE_GAME_SERVICES_STATUS), 1);
    bool signedOut = false;
    manager_->SignOut([&] { signedOut = true; });
    // No frame is stepped in between, so SignOut has to call back before it returns.
    EXPECT_TRUE(signedOut);
    EXPECT_FALSE(manager_->WasAuthenticated());
}

TEST_F(GoogleGameServicesTest, TheStartUpSignInIsSilentForANewPlayerAndAsksOneWhoSignedInBefore) {
    int asked = 0;
    // Counts how often the player is asked, which tells a silent attempt from one that shows the
    // prompt.
    local_->SetSignInPrompt([&](std::function<void(bool)> answer) {
        ++asked;
        answer(true);
    });
    auto& finder = World().Scenes().PersistentScene().CreateObject("Finder").AddComponent<GoogleGameServicesFinder>();
    int signedIn = 0;
    finder.onAuthenticate.Add([&] { ++signedIn; });
    Step(4);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(manager_->IsAuthenticated()) << "a player who never signed in is not asked";

    // Stores the mark of an earlier sign-in, which is what makes the second finder ask where the
    // first stayed silent.
    manager_->SetAuthenticated(true);
    auto& again = World().Scenes().PersistentScene().CreateObject("Finder2").AddComponent<GoogleGameServicesFinder>();
    again.onAuthenticate.Add([&] { ++signedIn; });
    Step(4);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(manager_->IsAuthenticated());
    // Both finders add to the same counter, so 1 means that a single sign-in was announced between
    // them.
    EXPECT_EQ(signedIn, 1);
}

}  // namespace
