#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "game/services/games/GamesServiceClient.h"

struct sqlite3;

/// The games service the game ships with: the player's sign-in, achievements and scores kept in
/// "games.db" in the data folder, beside a fixed crowd of rival players whose scores grow a little
/// every day. Some rivals are the player's friends. Every answer is handed over at the start of a
/// later frame.
///
/// The player signs in as the device's own profile: an interactive sign-in asks the prompt (when one
/// is set; a refusal fails the sign-in) unless that profile is signed in already, a silent one
/// succeeds only for a player who signed in on this device before and has not signed out. Achievements and leaderboards are the ones declared
/// by the game; anything else is unknown to the service.
class LocalGamesService final : public engine::WorldService, public GamesServiceClient {
public:
    static constexpr const char* LocalPlayerID = "local-player";
    static constexpr int RivalCount = 16;
    /// Frames a profile's picture takes to arrive after the profile.
    static constexpr int PictureFrames = 3;

    explicit LocalGamesService(engine::World& world);
    LocalGamesService(engine::World& world, std::filesystem::path file);
    ~LocalGamesService() override;

    /// The installed games service: this one in the data folder unless another was installed.
    static GamesServiceClient& Of(engine::World& world);

    /// Asks the player whether to sign in; the answer may come later. Without one, the player accepts.
    void SetSignInPrompt(std::function<void(std::function<void(bool accept)>)> prompt) { prompt_ = std::move(prompt); }
    /// An achievement the game has; `totalSteps` above 1 makes it incremental. An empty ID is refused.
    bool DeclareAchievement(const std::string& id, int totalSteps = 1);
    /// A leaderboard the game has, whose scores run at `pointsPerLevel` per level (the rivals follow
    /// that scale). On a board of single runs (`runs`, the endless mode) a rival's day is one run of
    /// a few levels to a few dozen; otherwise it is how far they have come in the game. An empty ID
    /// is refused.
    bool DeclareLeaderboard(const std::string& id, int pointsPerLevel, bool runs = false);

    /// The profile every rival has (name and ID), for the service's own screens.
    static std::string RivalID(int index);
    /// A rival's best score of one calendar day on a leaderboard; none on a day they did not play.
    std::optional<std::int64_t> RivalScore(int index, const std::string& leaderboardID, engine::DateTime day) const;
    static bool IsFriend(int index) { return index % 3 == 0; }

    void SignIn(bool interactive, std::function<void(bool success)> done) override;
    void SignOut() override;
    bool IsSignedIn() const override { return signedIn_; }
    std::optional<std::string> LocalUserID() const override;
    std::string LocalUserName() const override;

    void LoadAchievements(std::function<void(std::vector<GamesAchievement>)> done) override;
    void ReportProgress(const std::string& achievementID, double percent, std::function<void(bool)> done) override;
    void IncrementAchievement(const std::string& achievementID, int steps, std::function<void(bool)> done) override;

    void ReportScore(std::int64_t score, const std::string& leaderboardID, std::function<void(bool)> done) override;
    void LoadScores(const std::string& leaderboardID, LeaderboardStart start, int count,
                    LeaderboardCollection collection, LeaderboardTimeSpan span,
                    std::function<void(LeaderboardScores)> done) override;
    void LoadUsers(const std::vector<std::string>& userIDs,
                   std::function<void(std::vector<GamesUserProfile>)> done) override;

    void OnFrameBegin() override;

private:
    struct Declared {
        int totalSteps = 1;
    };

    void Open(const std::filesystem::path& file);
    void Later(std::function<void()> answer, int frames = 1);
    bool Known(const std::string& achievementID) const { return achievements_.contains(achievementID); }
    GamesAchievement Stored(const std::string& id) const;
    void Store(const GamesAchievement& achievement);
    void SetSetting(const std::string& key, const std::string& value);
    std::string Setting(const std::string& key) const;
    /// Every player's best score of the span ending today, best first, ranked.
    std::vector<LeaderboardScore> Ranking(const std::string& leaderboardID, LeaderboardCollection collection,
                                          LeaderboardTimeSpan span) const;
    std::optional<std::int64_t> PlayerBest(const std::string& leaderboardID, std::int64_t fromDay,
                                           std::int64_t toDay) const;
    GamesUserProfile Profile(const std::string& id) const;

    engine::World& world_;
    sqlite3* db_ = nullptr;
    bool signedIn_ = false;
    std::function<void(std::function<void(bool)>)> prompt_;
    std::map<std::string, Declared> achievements_;
    struct Board {
        int pointsPerLevel = 1;
        bool runs = false;
    };
    std::map<std::string, Board> leaderboards_;
    struct Pending {
        int frames;
        std::function<void()> answer;
    };
    std::deque<Pending> pending_;
    /// Rivals start playing this many days before the service first opened on the device.
    std::int64_t firstDay_ = 0;
};
