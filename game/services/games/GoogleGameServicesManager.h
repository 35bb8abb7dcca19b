#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/games/GamesServiceClient.h"

/// The connection to the games service: sign-in and sign-out, achievements, scores and the
/// service's own screens. Everything is optional for play: signed out, nothing is sent.
///
/// Two notions of being signed in live side by side: the stored status (the player signed in
/// before and has not signed out, so the next start signs in with the prompt) and the in-memory
/// flag (signed in now, which gates achievements and scores).
class GoogleGameServicesManager : public engine::Component {
public:
    static constexpr const char* PLAYER_PREFS_Auth_GOOGLE_GAME_SERVICES_STATUS = "PPAuthenGoogleGameServicesStatus";

    /// The service; the world's local games service when unset at start.
    GamesServiceClient* client = nullptr;
    /// Kept for the silent sign-in started by AuthenticateIfAlreadyAuthenticated.
    std::function<void()> onAuthenticate;
    /// The service's own screens, opened by the scenes; unset, the request is only logged.
    std::function<void()> showAchievementsScreen;
    std::function<void(const std::string& leaderBoardID)> showLeaderBoardScreen;

    static GoogleGameServicesManager* Instance();

    bool IsAuthenticated() const { return isAuthenticated_; }
    /// The stored status is not 0.
    bool WasAuthenticated() const;
    void SetAuthenticated(bool authenticated);

    void InitGoogeGameServices();
    void ShowAuthenticateDialog(std::function<void()> onAuthenticated);
    /// A player who signed in before gets the interactive sign-in, one who never did only the silent one.
    void AuthenticateIfAlreadyAuthenticated(std::function<void()> onAuthenticated);
    void AuthCallBack(bool success);
    void SignOut(std::function<void()> onSignOut);

    void UnlockAchievement(const std::string& achievementID, std::function<void()> onAchievementComplete = {});
    void ReportProgressAchievement(const std::string& achievementID, float percent,
                                   std::function<void()> onAchievementComplete);
    void IncrementAchievement(const std::string& achievementID, int amountToIncrement,
                              std::function<void()> onAchievementComplete);
    /// Calls back with the player's entry of that ID; not at all when the service has none.
    void GetAchievement(const std::string& achievementID, std::function<void(const GamesAchievement&)> found);
    void ReportScore(std::int64_t score, const std::string& scoreID);

    void ShowAchievements();
    void ShowLeaderBoards();
    void ShowLeaderBoard(const std::string& leaderBoardID);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The chain shared by progress and increments: the entry before, the change, the entry after;
    /// the event list runs only on the unlock itself.
    void ChangeAchievement(const std::string& achievementID,
                           std::function<void(GamesServiceClient&, std::function<void(bool)>)> change,
                           std::function<void()> onAchievementComplete);

    bool isAuthenticated_ = false;
};
