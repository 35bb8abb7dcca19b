#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/services/games/GamesServiceClient.h"

/// Picks the players the leaderboard panels show: the best player, and the next player to beat
/// above a running score, each by a fixed chain of queries that prefers friends and recent scores
/// (friends today, everybody today, this week, all time). It keeps no state of its own: each query
/// carries its context to its completion. Everything goes through the games-service manager's
/// client; with no manager every query answers with an invalid list at once.
class GoogleGamesLeaderBoardMinigame {
public:
    /// Time spans handed to the panels.
    static constexpr int TimeSpanNone = -1;
    static constexpr int TimeSpanToday = 1;
    static constexpr int TimeSpanWeek = 2;
    static constexpr int TimeSpanAllTime = 3;

    using ScoresDone = std::function<void(const LeaderboardScores& scores)>;
    using UserScoreDone = std::function<void(std::optional<GamesUserProfile> user, std::int64_t score)>;
    using EntryDone = std::function<void(std::optional<LeaderboardScore> entry, int timeSpan)>;
    using NextUserDone = std::function<void(std::optional<GamesUserProfile> user, std::int64_t score,
                                            std::optional<LeaderboardScore> entry, int timeSpan)>;
    using UsersDone = std::function<void(const std::vector<GamesUserProfile>& users)>;
    using UserDone = std::function<void(std::optional<GamesUserProfile> user)>;

    static GoogleGamesLeaderBoardMinigame& Instance();

    /// The signed-in player's ID. Signed out, it starts a silent sign-in unless one is already on its
    /// way, so panels asking every few seconds do not pile sign-ins up.
    std::optional<std::string> GetLocalUserID() const;
    bool IsLocalUser(const std::string& idOtherUser) const;
    bool IsLocalUser(const LeaderboardScore* entry) const;
    bool IsLocalUser(const GamesUserProfile* user) const;
    /// The list's first entry.
    bool IsLocalUser(const LeaderboardScores* scores) const;
    bool IsLocalUser(const LeaderboardScores* scores, int index) const;

    void LoadScores(const std::string& leaderboardID, LeaderboardStart start, int count,
                    LeaderboardCollection collection, LeaderboardTimeSpan span, ScoresDone done) const;

    // The best player: friends today, everybody today, friends this week, everybody this week,
    // everybody of all time (which always answers).
    void ForceLoadSocialTodayMaxScore(const std::string& leaderboardID, ScoresDone done) const;
    void LoadTodayMaxScore(const std::string& leaderboardID, ScoresDone done) const;
    void LoadWeekSocialMaxScore(const std::string& leaderboardID, ScoresDone done) const;
    void LoadWeekMaxScore(const std::string& leaderboardID, ScoresDone done) const;
    void LoadMaxScore(const std::string& leaderboardID, LeaderboardCollection collection, LeaderboardTimeSpan span,
                      ScoresDone done) const;
    /// The best player with their profile; (none, -1) when nobody has a score.
    void ForceLoadSocialTodayMaxScore(const std::string& leaderboardID, UserScoreDone done) const;

    // The next player: the one just above the running score among friends today, everybody today,
    // this week; failing those the player as their own target, then the best of all time.
    void ForceSocialTodayNextScore(const std::string& leaderboardID, std::int64_t userActualScore,
                                   EntryDone done) const;
    void LoadTodayNextScore(const std::string& leaderboardID, std::int64_t userActualScore, EntryDone done) const;
    void LoadWeekNextScore(const std::string& leaderboardID, std::int64_t userActualScore, EntryDone done) const;
    /// The next player with their profile; (none, -1, entry, -1) when there is nobody to show.
    void LoadNextUser(const std::string& leaderboardID, std::int64_t userActualScore, NextUserDone done) const;

    void LoadUsers(const std::string& userID, UsersDone done) const;
    /// The profile of exactly that ID, or none.
    void LoadUser(const std::string& userID, UserDone done) const;
    static std::optional<GamesUserProfile> FindUser(const std::vector<GamesUserProfile>& users,
                                                    const std::string& userID);

    /// One log line per entry, lowest first.
    void LogTestScore(const std::string& text, const LeaderboardScores* scores) const;

private:
    /// One step of the best-player chain: accepted lists go to `done`, others to `next`. The public
    /// day's step writes the list's validity after its label.
    void MaxScoreStep(const std::string& leaderboardID, LeaderboardCollection collection, LeaderboardTimeSpan span,
                      std::string label, bool labelWithValidity, std::string accepted, ScoresDone done,
                      std::function<void()> next) const;
    /// One of the two friends-or-everybody steps of the next-player chain.
    void NextScoreStep(const std::string& leaderboardID, LeaderboardCollection collection,
                       std::int64_t userActualScore, std::string label, EntryDone done,
                       std::function<void()> next) const;
};
