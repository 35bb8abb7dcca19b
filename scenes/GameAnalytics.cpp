/*
 * Connects the game's events to the analytics facade, so that the game manager, the level screen
 * and the minigames only raise events and need not know who reports them. Build creates the
 * facade, gives it its sources and subscribes it; ReportMiniGame does the same for a minigame's
 * events. ReportClicks and ReportShown instead add reporting components to buttons and screens.
 * Handlers that need the facade look at it when the event fires and do nothing if it is gone.
 */
#include "scenes/GameAnalytics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/challenge/VFQChallenge.h"
#include "game/core/VFTGameManager.h"
#include "game/services/analytics/ASAnalyticsReportButton.h"
#include "game/services/analytics/ASAnalyticsReportEnabled.h"
#include "game/services/analytics/CallVFTAnalytics.h"
#include "game/services/analytics/CallVFTAnalyticsStoreWithBadgeNumber.h"
#include "game/services/analytics/FacebookAnalyticsInit.h"
#include "game/services/analytics/FirebaseReferral.h"
#include "game/services/analytics/InitGameAnalytics.h"
#include "game/services/analytics/VFTAnalytics.h"
#include "game/services/analytics/VFTAnalyticsSetScreen.h"
#include "game/services/games/CallIfGoogleGamesIsAuthenticated.h"
#include "game/services/remote/AssetBundleDownloadManager.h"

namespace scenes {

void GameAnalytics::Build(engine::SceneObject& systems, GameInventory& inventory, VFTGameManager& gameManager,
                          VFTFillLevelInfo& levelScreen) {
    // The services start before the facade reports the game's start.
    systems.AddComponent<InitGameAnalytics>();
    systems.AddComponent<FacebookAnalyticsInit>();
    auto& analytics = systems.AddComponent<VFTAnalytics>();
    analytics.lives = &inventory.Lives();
    analytics.stars = &inventory.Stars();
    analytics.glasses = &inventory.Glasses();
    analytics.gameManager = &gameManager;
    // Given as a function, so the versions are read when the facade asks for them and not fixed
    // while the systems are being built.
    analytics.assetBundleVersionStats = [] {
        return Generic::Remote::AssetBundleDownloadManager::AssetBundleVersionStats();
    };
    // The menu's challenge panel, wherever it is.
    analytics.challenge = [&world = systems.GetWorld()]() -> std::optional<ChallengeAnalytics> {
        // Searched for at each call, so the panel may be created after this wiring. With no panel,
        // or no current challenge on it, the facade gets no challenge data.
        const auto* panel = world.Scenes().FindComponent<Challenge::VFQChallenge>(true);
        if (!panel || !panel->ActualChallenge()) return std::nullopt;
        const Challenge::ChallengeRow& row = *panel->ActualChallenge();
        const bool locked = VFTGameManager::ActualLevel(true) < row.minLevelToActivate;
        // The state is 1 when the challenge can be played, -1 when the player's level is too low
        // and 0 when something else prevents it. CanPlay is asked first. With a minimum level of
        // 5, a challenge that cannot be played gives -1 at level 4 and 0 at level 5, since
        // reaching the minimum is enough to unlock it.
        return ChallengeAnalytics{row.challengeID, row.CanPlay() ? 1 : (locked ? -1 : 0), row.showTimes,
                                  std::string(Challenge::MonetizationTypeName(row.monetization)), row.percentajeChest};
    };

    const engine::Handle<VFTAnalytics> facade(&analytics);
    // Turns a facade method without arguments into an event handler. The outer call picks the
    // method; the inner function tests the handle each time the event fires.
    const auto report = [facade](void (VFTAnalytics::*event)()) {
        return [facade, event] {
            if (facade) (facade.Get()->*event)();
        };
    };
    auto& play = gameManager.analytics;
    // The counters of used lives, stars and glasses are static functions, so these handlers need
    // no handle to the facade.
    play.addLivesUsedInActualLevel.Add([] { VFTAnalytics::AddLivesUsedInActualLevel(); });
    play.eventFailLevel.Add(report(&VFTAnalytics::EventFailLevel));
    play.eventChallengeLose.Add(report(&VFTAnalytics::EventChallengeLose));
    play.eventChallengeComplete.Add(report(&VFTAnalytics::EventChallengeComplete));
    // This event carries data that the report does not take, so a small wrapper drops the
    // argument. The level start below is adapted in the same way.
    play.eventMinigameStart.Add([start = report(&VFTAnalytics::EventMinigameStart)](const MiniGamesActionsData&) {
        start();  // the facade reads the game manager's current minigame
    });

    auto& level = levelScreen.reports;
    level.eventStarLevel.Add([start = report(&VFTAnalytics::EventStarLevel)](const FilmLevelsData&) { start(); });
    level.eventFinishLevel.Add(report(&VFTAnalytics::EventFinishLevel));
    level.addStarsUsedInActualLevel.Add([] { VFTAnalytics::AddStarsUSedInActualLevel(); });
    level.addGlassesUsedInActualLevel.Add([] { VFTAnalytics::AddGlassesUsedInActualLevel(); });

    // A link the game was opened with is reported once the facade is there.
    auto& referral = systems.AddComponent<FirebaseReferral>();
    auto& call = systems.AddComponent<CallVFTAnalytics>();
    // A function rather than a value: the player may sign in later, and the state is read when it
    // is asked for.
    call.isAuthenticated = [] { return CallIfGoogleGamesIsAuthenticated::IsAuthenticatedNow(); };
    // The capture replaces the reference with a handle of the same name, so a link that arrives
    // after the component is gone is ignored.
    referral.onDinalmicLinkReceived.Add([call = engine::Handle<CallVFTAnalytics>(&call)] {
        if (call) call->EventReferral();
    });
}

// Finds the buttons by name, so both screens must be built before this runs, and renaming a button
// there means changing the lists here.
void GameAnalytics::ReportClicks(engine::SceneObject& menu, engine::SceneObject& gamePlay) {
    const auto report = [](engine::SceneObject& screen, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (engine::SceneObject* button = screen.FindChild(name)) {
                button->AddComponent<ASAnalyticsReportButton>();
            } else {
                // A name that is not found is logged and skipped; the remaining buttons are still
                // set up.
                engine::Log::Error(std::string("No button ") + name + " to report", "analytics");
            }
        }
    };
    report(menu, {"PlayButton", "EndlessButton", "ChildButton", "StoreButton", "SettingsButton", "QuitButton"});
    report(gamePlay, {"HomeButton", "StarButton", "GlassesButton"});
    // The store says where the player opened it from.
    engine::SceneObject& store = *menu.FindChild("StoreButton");
    auto& opened = store.AddComponent<CallVFTAnalyticsStoreWithBadgeNumber>();
    if (auto* button = store.GetComponent<engine::Button>()) {
        button->OnClick().Add([opened = engine::Handle<CallVFTAnalyticsStoreWithBadgeNumber>(&opened)] {
            // The screen name is read at the click, so the report carries the screen current at
            // that moment, not the one current during setup.
            if (opened) opened->EventStoreOpened(VFTAnalytics::GetActualScreenName());
        });
    }
}

void GameAnalytics::ReportShown(engine::SceneObject& screen) {
    screen.AddComponent<VFTAnalyticsSetScreen>();
    screen.AddComponent<ASAnalyticsReportEnabled>();
}

// Receives only the minigame's events and no facade, so each handler asks for the current instance
// when it fires. Minigames can therefore be wired before the facade exists; an event raised while
// there is none is dropped.
void GameAnalytics::ReportMiniGame(MiniGameAnalytics& reports) {
    const auto report = [](void (VFTAnalytics::*event)()) {
        return [event] {
            if (VFTAnalytics* facade = VFTAnalytics::Instance()) (facade->*event)();
        };
    };
    reports.eventMinigameComplete.Add(report(&VFTAnalytics::EventMinigameComplete));
    reports.eventMinigameWrong.Add(report(&VFTAnalytics::EventMinigameWrong));
    reports.addStarsUsedInActualLevel.Add([] { VFTAnalytics::AddStarsUSedInActualLevel(); });
    reports.addGlassesUsedInActualLevel.Add([] { VFTAnalytics::AddGlassesUsedInActualLevel(); });
}

}  // namespace scenes
