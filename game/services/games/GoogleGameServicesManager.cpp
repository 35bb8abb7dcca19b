/*
 * Holds the player's sign-in state and passes achievements, scores and screen requests on. The
 * state is kept twice: isAuthenticated_ gates unlocks and score reports, while a stored preference
 * decides how AuthenticateIfAlreadyAuthenticated signs in. The client answers on later frames, so
 * callbacks that touch the manager hold a handle and stop if it is gone. OnCreate has to run
 * first, as it supplies the client the other methods rely on.
 */
#include "game/services/games/GoogleGameServicesManager.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/services/games/LocalGamesService.h"

namespace {

constexpr std::string_view kCategory = "games";

engine::Handle<GoogleGameServicesManager> g_instance;
const engine::StaticState::Registrar g_reset([] { g_instance = {}; });

}  // namespace

// Null before a manager is created and after it is destroyed, so callers have to check.
GoogleGameServicesManager* GoogleGameServicesManager::Instance() { return g_instance.Get(); }

void GoogleGameServicesManager::OnCreate() {
    // The manager created last becomes the instance.
    g_instance = this;
    InitGoogeGameServices();
}

void GoogleGameServicesManager::OnDestroy() {
    // A newer manager may have registered already, and the old one's destruction must not remove
    // it.
    if (g_instance.Get() == this) g_instance = {};
}

void GoogleGameServicesManager::InitGoogeGameServices() {
    // A client set beforehand is kept; the local service is the fallback, so client is never left
    // null here.
    if (!client) client = &GetWorld().Service<LocalGamesService>();
    engine::Log::Info("Games service ready", kCategory);
}

bool GoogleGameServicesManager::WasAuthenticated() const {
    // With nothing stored yet the default of 0 reads as not signed in.
    return GetWorld().Prefs().GetInt(PLAYER_PREFS_Auth_GOOGLE_GAME_SERVICES_STATUS, 0) != 0;
}

void GoogleGameServicesManager::SetAuthenticated(bool authenticated) {
    GetWorld().Prefs().SetInt(PLAYER_PREFS_Auth_GOOGLE_GAME_SERVICES_STATUS, authenticated ? 1 : 0);
}

void GoogleGameServicesManager::ShowAuthenticateDialog(std::function<void()> onAuthenticated) {
    client->SignIn(true, [self = engine::Handle<GoogleGameServicesManager>(this),
                          onAuthenticated = std::move(onAuthenticated)](bool success) {
        if (!self || !success) return;  // a refusal changes nothing and shows nothing
        // Both flags are set before the callback runs, so code in it already finds the player
        // signed in.
        self->isAuthenticated_ = true;
        self->SetAuthenticated(true);
        if (onAuthenticated) onAuthenticated();
    });
}

void GoogleGameServicesManager::AuthenticateIfAlreadyAuthenticated(std::function<void()> onAuthenticated) {
    // A player whose last stored state is signed in goes through the interactive sign-in, which
    // may ask them something; anyone else is tried silently and sees nothing if that fails.
    if (WasAuthenticated()) {
        ShowAuthenticateDialog(std::move(onAuthenticated));
        return;
    }
    // The silent path keeps its callback in this member for AuthCallBack; the interactive path
    // carries its own along and leaves the member alone.
    onAuthenticate = std::move(onAuthenticated);
    client->SignIn(false, [self = engine::Handle<GoogleGameServicesManager>(this)](bool success) {
        if (self) self->AuthCallBack(success);
    });
}

void GoogleGameServicesManager::AuthCallBack(bool success) {
    // A failed silent attempt leaves the flags and the stored preference untouched.
    if (!success) return;
    isAuthenticated_ = true;
    SetAuthenticated(true);
    if (onAuthenticate) onAuthenticate();
}

void GoogleGameServicesManager::SignOut(std::function<void()> onSignOut) {
    client->SignOut();
    // Runs before the flags are cleared, so a listener that asks WasAuthenticated still gets the
    // earlier state.
    if (onSignOut) onSignOut();
    SetAuthenticated(false);
    isAuthenticated_ = false;
}

void GoogleGameServicesManager::UnlockAchievement(const std::string& achievementID,
                                                  std::function<void()> onAchievementComplete) {
    // A request made while signed out is dropped and not queued; the caller has to ask again
    // later.
    if (!isAuthenticated_) return;
    // 100 percent is what unlocks an achievement.
    ReportProgressAchievement(achievementID, 100.0f, std::move(onAchievementComplete));
}

void GoogleGameServicesManager::ReportProgressAchievement(const std::string& achievementID, float percent,
                                                          std::function<void()> onAchievementComplete) {
    ChangeAchievement(
        achievementID,
        [achievementID, percent](GamesServiceClient& service, std::function<void(bool)> done) {
            service.ReportProgress(achievementID, percent, std::move(done));
        },
        std::move(onAchievementComplete));
}

void GoogleGameServicesManager::IncrementAchievement(const std::string& achievementID, int amountToIncrement,
                                                     std::function<void()> onAchievementComplete) {
    ChangeAchievement(
        achievementID,
        [achievementID, amountToIncrement](GamesServiceClient& service, std::function<void(bool)> done) {
            service.IncrementAchievement(achievementID, amountToIncrement, std::move(done));
        },
        std::move(onAchievementComplete));
}

// Wraps a change between two loads of the achievement, because the service's success flag does not
// say whether this change did the unlocking. An achievement at 4 of 5 steps, raised by 1, is
// locked before and unlocked after, so the callback runs; raised again, it was unlocked before and
// the callback stays quiet.
void GoogleGameServicesManager::ChangeAchievement(
    const std::string& achievementID, std::function<void(GamesServiceClient&, std::function<void(bool)>)> change,
    std::function<void()> onAchievementComplete) {
    const engine::Handle<GoogleGameServicesManager> self(this);
    GetAchievement(achievementID, [self, achievementID, change = std::move(change),
                                   onAchievementComplete = std::move(onAchievementComplete)](const GamesAchievement& before) {
        // Checked at each stage, since the manager can be destroyed between one answer and the
        // next.
        if (!self) return;
        const bool wasUnlocked = before.unlocked;
        // The state from before is captured by value, as the loaded list is gone by the time the
        // change is answered.
        change(*self->client, [self, achievementID, wasUnlocked, onAchievementComplete](bool success) {
            if (!self || !success) return;
            self->GetAchievement(achievementID, [wasUnlocked, onAchievementComplete](const GamesAchievement& after) {
                if (after.unlocked && !wasUnlocked && onAchievementComplete) onAchievementComplete();
            });
        });
    });
}

// Loads the whole list and picks out one entry. For an ID not in it, found is never called, so
// ChangeAchievement then sends no change and reports nothing.
void GoogleGameServicesManager::GetAchievement(const std::string& achievementID,
                                               std::function<void(const GamesAchievement&)> found) {
    client->LoadAchievements([achievementID, found = std::move(found)](std::vector<GamesAchievement> list) {
        for (const GamesAchievement& entry : list) {
            if (entry.id == achievementID) {
                // The entry lives in this callback's own list, so found must copy what it needs
                // and not keep the reference.
                found(entry);
                return;
            }
        }
    });
}

void GoogleGameServicesManager::ReportScore(std::int64_t score, const std::string& scoreID) {
    // As with unlocks, a score reported while signed out is dropped and not kept for later.
    if (!isAuthenticated_) return;
    client->ReportScore(score, scoreID, nullptr);  // the result changes nothing
}

void GoogleGameServicesManager::ShowAchievements() {
    // The screen is opened through a hook; while none is set, the request ends in a log line.
    // Sign-in is not checked here.
    if (showAchievementsScreen) {
        showAchievementsScreen();
    } else {
        engine::Log::Info("No achievements screen to show", kCategory);
    }
}

void GoogleGameServicesManager::ShowLeaderBoards() {
    if (showLeaderBoardScreen) {
        showLeaderBoardScreen("");  // every leaderboard
    } else {
        engine::Log::Info("No leaderboard screen to show", kCategory);
    }
}

void GoogleGameServicesManager::ShowLeaderBoard(const std::string& leaderBoardID) {
    engine::Log::Error("3. ShowLeaderBoard leaderBoardID " + leaderBoardID, kCategory);
    if (showLeaderBoardScreen) {
        showLeaderBoardScreen(leaderBoardID);
    } else {
        engine::Log::Info("No leaderboard screen to show", kCategory);
    }
    engine::Log::Error("4. ShowLeaderBoard leaderBoardID " + leaderBoardID, kCategory);
}
