#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"

/// Where a leaderboard query starts: at the best scores, or around the signed-in player.
enum class LeaderboardStart { TopScores, PlayerCentered };
/// Whose scores a query reads: everybody's, or the signed-in player's friends' (the player included).
enum class LeaderboardCollection { Public, Social };
/// Which scores count: today's, this week's (the last seven days) or all of them.
enum class LeaderboardTimeSpan { Daily, Weekly, AllTime };

/// One row of a leaderboard.
struct LeaderboardScore {
    std::string userID;
    std::int64_t value = 0;
    std::string formattedValue;
    int rank = 0;  ///< 1 for the best score of the collection and span
};

/// A loaded leaderboard window, best first. Invalid when the leaderboard is unknown or the player
/// is signed out.
struct LeaderboardScores {
    bool valid = false;
    std::vector<LeaderboardScore> scores;
};

/// A profile's square picture, RGBA rows; its pixels are empty while it is still on its way.
struct GamesUserPicture {
    int size = 0;
    std::vector<std::uint8_t> pixels;
    bool Arrived() const { return !pixels.empty(); }
    /// The picture as a texture to draw; none while it is on its way.
    std::shared_ptr<engine::Texture> ToTexture() const {
        if (!Arrived() || size <= 0 || pixels.size() != static_cast<std::size_t>(size) * size * 4) return nullptr;
        std::vector<engine::Color32> colours(static_cast<std::size_t>(size) * size);
        for (std::size_t i = 0; i < colours.size(); ++i) {
            colours[i] = {pixels[i * 4], pixels[i * 4 + 1], pixels[i * 4 + 2], pixels[i * 4 + 3]};
        }
        auto texture = std::make_shared<engine::Texture>(size, size, std::move(colours));
        texture->Apply();
        return texture;
    }
};

/// A player of the games service. The picture is filled in a moment after the profile arrives.
struct GamesUserProfile {
    std::string id;
    std::string userName;
    std::shared_ptr<GamesUserPicture> picture = std::make_shared<GamesUserPicture>();
};

/// One achievement as the service knows it for the signed-in player.
struct GamesAchievement {
    std::string id;
    bool unlocked = false;
    int currentSteps = 0;
    int totalSteps = 1;  ///< above 1 for an incremental achievement
};

/// The games service as the game reaches it. Every call with a completion answers on a later frame,
/// never inside the call.
class GamesServiceClient {
public:
    virtual ~GamesServiceClient() = default;

    /// Interactive sign-in may ask the player, who can refuse; silent sign-in never asks.
    virtual void SignIn(bool interactive, std::function<void(bool success)> done) = 0;
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    /// The signed-in player's ID and name; none when signed out.
    virtual std::optional<std::string> LocalUserID() const = 0;
    virtual std::string LocalUserName() const = 0;

    virtual void LoadAchievements(std::function<void(std::vector<GamesAchievement>)> done) = 0;
    /// Progress in percent (100 unlocks); false for an unknown ID or when signed out.
    virtual void ReportProgress(const std::string& achievementID, double percent,
                                std::function<void(bool success)> done) = 0;
    virtual void IncrementAchievement(const std::string& achievementID, int steps,
                                      std::function<void(bool success)> done) = 0;

    virtual void ReportScore(std::int64_t score, const std::string& leaderboardID,
                             std::function<void(bool success)> done) = 0;
    virtual void LoadScores(const std::string& leaderboardID, LeaderboardStart start, int count,
                            LeaderboardCollection collection, LeaderboardTimeSpan span,
                            std::function<void(LeaderboardScores)> done) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIDs,
                           std::function<void(std::vector<GamesUserProfile>)> done) = 0;
};
