/*
 * Runs the local games service frame by frame and checks sign-in, achievements, leaderboards,
 * rivals and profiles. Requests are answered through callbacks when OnFrameBegin is called, so the
 * helpers send one, run enough frames and return what came back. Building a new service over the
 * same games.db plays the part of a restart. Reporting and loading scores need a sign-in first,
 * while the rivals' scores can be read without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/services/games/LocalGamesService.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr const char* Board = "board-normal";
constexpr const char* Endless = "board-endless";
constexpr const char* Streak = "ach-streak";
constexpr const char* Steps = "ach-steps";

class LocalGamesServiceTest : public testing_support::WorldTest {
protected:
    LocalGamesServiceTest() { service_ = MakeService(); }

    // Achievements and boards are declared again for each service. When a test assigns the result
    // to service_, the new service is built before the old one is destroyed, so both exist over
    // games.db for a moment.
    std::unique_ptr<LocalGamesService> MakeService() {
        auto service = std::make_unique<LocalGamesService>(World(), World().DataDir() / "games.db");
        service->DeclareAchievement(Streak);
        service->DeclareAchievement(Steps, 5);
        service->DeclareLeaderboard(Board, 100);
        service->DeclareLeaderboard(Endless, 10);
        return service;
    }

    /// Frames pass until the service has answered (each frame delivers what is due).
    void Deliver(int frames = LocalGamesService::PictureFrames + 1) {
        // The default of PictureFrames + 1 is long enough for pictures, which come later than the
        // profiles they belong to.
        for (int i = 0; i < frames; ++i) service_->OnFrameBegin();
    }

    // The callback writes to a local variable, so the frames must run before this returns. An
    // answer that never came counts as false.
    bool SignIn(bool interactive) {
        std::optional<bool> result;
        service_->SignIn(interactive, [&](bool success) { result = success; });
        EXPECT_FALSE(result.has_value()) << "answers come on a later frame";
        Deliver();
        return result.value_or(false);
    }

    LeaderboardScores Load(const char* board, LeaderboardStart start, int count, LeaderboardCollection collection,
                           LeaderboardTimeSpan span) {
        LeaderboardScores result;
        service_->LoadScores(board, start, count, collection, span, [&](LeaderboardScores scores) { result = scores; });
        Deliver();
        return result;
    }

    // Each call asks for the list again, so it shows the state at that moment. An id that is not
    // listed gives a default GamesAchievement.
    GamesAchievement Achievement(const std::string& id) {
        GamesAchievement found;
        service_->LoadAchievements([&](std::vector<GamesAchievement> list) {
            for (const auto& a : list) {
                if (a.id == id) found = a;
            }
        });
        Deliver();
        return found;
    }

    std::unique_ptr<LocalGamesService> service_;
};

// The argument tells whether the player may be asked. A silent attempt relies on an earlier
// sign-in that was saved: there is none at first, one after the interactive sign-in, and none
// again after SignOut, even across a restart.
TEST_F(LocalGamesServiceTest, SilentSignInSucceedsOnlyAfterAnEarlierSignInThatWasNotUndone) {
    EXPECT_FALSE(SignIn(false));
    EXPECT_FALSE(service_->LocalUserID().has_value());
    EXPECT_TRUE(SignIn(true));
    EXPECT_EQ(service_->LocalUserID().value_or(""), LocalGamesService::LocalPlayerID);

    service_ = MakeService();  // the next start
    EXPECT_FALSE(service_->IsSignedIn());
    EXPECT_TRUE(SignIn(false));

    service_->SignOut();
    service_ = MakeService();
    EXPECT_FALSE(SignIn(false));
}

TEST_F(LocalGamesServiceTest, APlayerWhoRefusesStaysSignedOutAndEveryCallFails) {
    service_->SetSignInPrompt([](std::function<void(bool)> answer) { answer(false); });
    EXPECT_FALSE(SignIn(true));
    std::optional<bool> reported;
    service_->ReportScore(500, Board, [&](bool ok) { reported = ok; });
    // Starts out valid, so that the false expected below must have come from the callback.
    LeaderboardScores scores{true, {}};
    service_->LoadScores(Board, LeaderboardStart::TopScores, 5, LeaderboardCollection::Public,
                         LeaderboardTimeSpan::Daily, [&](LeaderboardScores s) { scores = s; });
    Deliver();
    // An optional without a value does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(reported, false);
    EXPECT_FALSE(scores.valid);
}

TEST_F(LocalGamesServiceTest, AchievementsUnlockByPercentOrStepsAndSurviveARestart) {
    ASSERT_TRUE(SignIn(true));
    std::optional<bool> unknown;
    service_->ReportProgress("ach-unknown", 100, [&](bool ok) { unknown = ok; });
    service_->IncrementAchievement(Steps, 3, nullptr);
    Deliver();
    EXPECT_EQ(unknown, false);
    EXPECT_FALSE(Achievement(Steps).unlocked);
    EXPECT_EQ(Achievement(Steps).currentSteps, 3);

    // 3 + 9 makes 12, which is capped at the 5 steps declared, so 5 is read after the restart.
    service_->IncrementAchievement(Steps, 9, nullptr);
    service_->ReportProgress(Streak, 100, nullptr);
    Deliver();
    service_ = MakeService();
    ASSERT_TRUE(SignIn(false));
    EXPECT_TRUE(Achievement(Steps).unlocked);
    EXPECT_EQ(Achievement(Steps).currentSteps, 5);
    EXPECT_TRUE(Achievement(Streak).unlocked);
    EXPECT_FALSE(service_->DeclareAchievement(""));
    EXPECT_FALSE(service_->DeclareLeaderboard("", 10));
}

TEST_F(LocalGamesServiceTest, RankingsAreOrderedRankedAndTheFriendsAreASubset) {
    ASSERT_TRUE(SignIn(true));
    for (const auto span : {LeaderboardTimeSpan::Daily, LeaderboardTimeSpan::Weekly, LeaderboardTimeSpan::AllTime}) {
        const auto all = Load(Board, LeaderboardStart::TopScores, 100, LeaderboardCollection::Public, span);
        const auto friends = Load(Board, LeaderboardStart::TopScores, 100, LeaderboardCollection::Social, span);
        ASSERT_TRUE(all.valid);
        ASSERT_FALSE(all.scores.empty());
        EXPECT_LT(friends.scores.size(), all.scores.size());
        for (std::size_t i = 0; i < all.scores.size(); ++i) {
            // Ranks follow the position, so two equal values still get different ranks.
            EXPECT_EQ(all.scores[i].rank, static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(all.scores[i - 1].value, all.scores[i].value);
            }
        }
        for (const auto& row : friends.scores) {
            EXPECT_TRUE(std::any_of(all.scores.begin(), all.scores.end(),
                                    [&](const LeaderboardScore& a) { return a.userID == row.userID && a.value == row.value; }));
        }
    }
    // A week's best is never below the day's; all time never below the week's.
    const auto daily = Load(Board, LeaderboardStart::TopScores, 1, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily);
    const auto weekly = Load(Board, LeaderboardStart::TopScores, 1, LeaderboardCollection::Public, LeaderboardTimeSpan::Weekly);
    const auto ever = Load(Board, LeaderboardStart::TopScores, 1, LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime);
    // Row 0 can be read because the loop above has already asserted a filled board for each span.
    // Equality is allowed, as the day's best may also be the week's.
    EXPECT_LE(daily.scores[0].value, weekly.scores[0].value);
    EXPECT_LE(weekly.scores[0].value, ever.scores[0].value);
    // The endless board runs ten times lower.
    const auto endless = Load(Endless, LeaderboardStart::TopScores, 1, LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime);
    EXPECT_LT(endless.scores[0].value, ever.scores[0].value);
}

// Adds up ten days of every rival's scores, once from 40 days back and once from today. A day
// without a score counts as 0, and summing over all rivals keeps one idle day from deciding the
// result.
TEST_F(LocalGamesServiceTest, RivalsClimbDayByDay) {
    const auto today = World().GetClock().Now();
    std::int64_t early = 0, late = 0;
    for (int rival = 0; rival < LocalGamesService::RivalCount; ++rival) {
        for (int day = 0; day < 10; ++day) {
            early += service_->RivalScore(rival, Board, today.AddDays(-40 + day)).value_or(0);
            late += service_->RivalScore(rival, Board, today.AddDays(day)).value_or(0);
        }
    }
    EXPECT_EQ(service_->RivalScore(0, Board, today.AddDays(-40)), std::nullopt) << "before the rivals began";
    EXPECT_GT(late, early * 2);
    EXPECT_EQ(service_->RivalScore(3, "no-board", today), std::nullopt);
}

// The third argument marks a board of single runs, where the climb has a ceiling: over sixty days
// no rival may reach 600, which is 60 times the board's scale of 10. The lowest-scoring friend
// must also stay under 150 today, 15 times the scale.
TEST_F(LocalGamesServiceTest, OnABoardOfSingleRunsRivalsReachAFewDozenLevelsAtMost) {
    constexpr const char* Runs = "runs";
    service_->DeclareLeaderboard(Runs, 10, true);
    const auto today = World().GetClock().Now();
    // -1 means that no friend with a score has been met yet. If that never changes, the check for
    // more than 0 fails.
    std::int64_t weakestFriend = -1;
    for (int rival = 0; rival < LocalGamesService::RivalCount; ++rival) {
        for (int day = 0; day < 60; ++day) {
            const auto score = service_->RivalScore(rival, Runs, today.AddDays(day));
            EXPECT_LT(score.value_or(0), 60 * 10) << "rival " << rival << " day " << day;
        }
        const auto now = service_->RivalScore(rival, Runs, today);
        if (LocalGamesService::IsFriend(rival) && now && (weakestFriend < 0 || *now < weakestFriend)) weakestFriend = *now;
    }
    // The weakest friend playing today is within reach of a first run.
    EXPECT_GT(weakestFriend, 0);
    EXPECT_LT(weakestFriend, 15 * 10);
}

TEST_F(LocalGamesServiceTest, ThePlayerCentredWindowHoldsThePlayerAndFallsBackToTheTop) {
    ASSERT_TRUE(SignIn(true));
    const auto top = Load(Board, LeaderboardStart::TopScores, 5, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily);
    const auto noScore = Load(Board, LeaderboardStart::PlayerCentered, 5, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily);
    ASSERT_EQ(top.scores.size(), 5u);
    ASSERT_EQ(noScore.scores.size(), 5u);
    EXPECT_EQ(noScore.scores[0].userID, top.scores[0].userID) << "no score of the player: the top window";

    const auto all = Load(Board, LeaderboardStart::TopScores, 100, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily);
    // One point above the middle row puts the player halfway down the board, so a centred window
    // of 5 has two rows above them and two below.
    const std::int64_t middle = all.scores[all.scores.size() / 2].value;
    service_->ReportScore(middle + 1, Board, nullptr);
    service_->ReportScore(1, Board, nullptr);  // a lower score the same day keeps the best
    Deliver();
    const auto around = Load(Board, LeaderboardStart::PlayerCentered, 5, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily);
    ASSERT_EQ(around.scores.size(), 5u);
    EXPECT_EQ(around.scores[2].userID, LocalGamesService::LocalPlayerID);
    EXPECT_EQ(around.scores[2].value, middle + 1);
    EXPECT_EQ(around.scores[1].rank + 1, around.scores[2].rank);

    // At the bottom of the list the window moves up to stay full.
    const auto friends = Load(Board, LeaderboardStart::PlayerCentered, 3, LeaderboardCollection::Social, LeaderboardTimeSpan::Daily);
    EXPECT_EQ(friends.scores.size(), 3u);
    // The player's row must stay inside the window after it moves, wherever it ends up.
    EXPECT_TRUE(std::any_of(friends.scores.begin(), friends.scores.end(),
                            [](const LeaderboardScore& s) { return s.userID == LocalGamesService::LocalPlayerID; }));
}

// The unknown id is left out of the answer, so two requested ids give one profile. Profiles arrive
// on the first frame and pictures some frames later. The copied profile still points to the
// picture the service fills, so it sees Arrived change without being loaded again.
TEST_F(LocalGamesServiceTest, ProfilesArriveAndTheirPicturesFollow) {
    ASSERT_TRUE(SignIn(true));
    std::vector<GamesUserProfile> profiles;
    service_->LoadUsers({LocalGamesService::RivalID(4), "nobody"}, [&](std::vector<GamesUserProfile> p) { profiles = p; });
    service_->OnFrameBegin();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].id, LocalGamesService::RivalID(4));
    EXPECT_FALSE(profiles[0].userName.empty());
    EXPECT_FALSE(profiles[0].picture->Arrived());
    Deliver();
    EXPECT_TRUE(profiles[0].picture->Arrived());
    EXPECT_EQ(profiles[0].picture->pixels.size(), static_cast<std::size_t>(profiles[0].picture->size * profiles[0].picture->size * 4));
}

}  // namespace
