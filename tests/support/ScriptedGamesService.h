/*
 * A games service double that lets a test decide when replies arrive. Signing in, loading scores
 * and loading users each queue a closure in `answers`, and Deliver runs the queue in order.
 * Achievement calls reply at once inside the call, and reporting a score never calls back. Tests
 * set `signedIn` and `windows` directly and read `asked` and `signIns` to see what was requested.
 */
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/services/games/GamesServiceClient.h"

namespace testing_support {

inline constexpr const char* Board = "board";
inline constexpr const char* Me = "me";

/// A games service whose leaderboard windows are set by the test, answering only when told to. Signed
/// in it is the player "me"; the windows it has not been given are empty.
class ScriptedGames final : public GamesServiceClient {
public:
    using Query = std::tuple<LeaderboardStart, LeaderboardCollection, LeaderboardTimeSpan>;

    bool signedIn = true;
    std::map<Query, LeaderboardScores> windows;
    // Score queries in the order made, repeats included; the board ID and the count are not
    // recorded.
    std::vector<Query> asked;
    int signIns = 0;
    std::deque<std::function<void()>> answers;

    void Deliver() {
        while (!answers.empty()) {
            // Taken off the queue before it runs, because an answer may make new requests that
            // push to the same queue. Those are delivered in this same call.
            auto answer = std::move(answers.front());
            answers.pop_front();
            answer();
        }
    }

    void SignIn(bool, std::function<void(bool)> done) override {
        ++signIns;
        // The attempt is counted but always answered with false, and `signedIn` stays as the test
        // set it.
        answers.push_back([done] { done(false); });
    }
    void SignOut() override { signedIn = false; }
    bool IsSignedIn() const override { return signedIn; }
    std::optional<std::string> LocalUserID() const override {
        return signedIn ? std::optional<std::string>(Me) : std::nullopt;
    }
    std::string LocalUserName() const override { return signedIn ? "Me" : ""; }
    void LoadAchievements(std::function<void(std::vector<GamesAchievement>)> done) override { done({}); }
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override { done(false); }
    void IncrementAchievement(const std::string&, int, std::function<void(bool)> done) override { done(false); }
    void ReportScore(std::int64_t, const std::string&, std::function<void(bool)>) override {}
    void LoadScores(const std::string&, LeaderboardStart start, int count, LeaderboardCollection collection,
                    LeaderboardTimeSpan span, std::function<void(LeaderboardScores)> done) override {
        const Query query{start, collection, span};
        asked.push_back(query);
        // The window is copied now, so changes to `windows` before Deliver do not alter this
        // answer. Checking with contains first keeps operator[] from adding an empty entry for an
        // unknown query.
        LeaderboardScores window = windows.contains(query) ? windows[query] : LeaderboardScores{true, {}};
        if (static_cast<int>(window.scores.size()) > count) window.scores.resize(static_cast<std::size_t>(count));
        answers.push_back([done, window] { done(window); });
    }
    void LoadUsers(const std::vector<std::string>& ids,
                   std::function<void(std::vector<GamesUserProfile>)> done) override {
        std::vector<GamesUserProfile> users;
        // Every ID gets a profile, in the order asked: "u1" becomes "Name of u1".
        for (const std::string& id : ids) users.push_back(GamesUserProfile{id, "Name of " + id});
        answers.push_back([done, users] { done(users); });
    }
};

/// A leaderboard window of (user ID, score) rows, ranked from 1 in the order given.
inline LeaderboardScores Window(std::vector<std::pair<std::string, std::int64_t>> rows) {
    LeaderboardScores scores{true, {}};
    int rank = 1;
    // Rows are not sorted by score: {"a", 50}, {"b", 70} ranks "a" 1 and "b" 2.
    for (auto& [id, value] : rows) scores.scores.push_back({id, value, std::to_string(value), rank++});
    return scores;
}

}  // namespace testing_support
