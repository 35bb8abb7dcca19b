/*
 * Forwards button presses and the start-up sign-in to the games-service manager, which is looked
 * up anew for each operation. The event lists are handed over inside the callbacks, so they can
 * still run if this component goes before the service answers.
 */
#include "game/services/games/GoogleGameServicesFinder.h"

#include "engine/time/Routine.h"
#include "game/services/games/GoogleGameServicesManager.h"
#include "game/services/games/VFQGoogleGameServices.h"

void GoogleGameServicesFinder::OnStart() {
    if (!authenticateAtStartIfAlreadyAuthenticated) return;
    // Every build of the game has the games service, so the buttons stay on every platform.
    StartRoutine([](engine::Handle<GoogleGameServicesFinder> self) -> engine::Routine {
        // The handle is a parameter and not a capture: parameters live in the coroutine's frame,
        // while captures would vanish with the temporary lambda at the first suspension. The wait
        // ends as soon as a manager exists, or after 60 frames.
        for (int frame = 0; frame < FramesToWaitForManager && !GoogleGameServicesManager::Instance(); ++frame) {
            co_await engine::WaitForEndOfFrame();
        }
        // The component may have been destroyed during the wait.
        if (!self) co_return;
        if (auto* manager = GoogleGameServicesManager::Instance()) {
            manager->AuthenticateIfAlreadyAuthenticated([list = self->onAuthenticate] { list.Invoke(); });
        }
    }(engine::Handle<GoogleGameServicesFinder>(this)));
}

void GoogleGameServicesFinder::Authenticate() {
    if (auto* manager = GoogleGameServicesManager::Instance()) {
        manager->ShowAuthenticateDialog([list = onAuthenticate] { list.Invoke(); });
    }
}

void GoogleGameServicesFinder::SignOut() {
    if (auto* manager = GoogleGameServicesManager::Instance()) {
        manager->SignOut([list = onSignOut] { list.Invoke(); });
    }
}

void GoogleGameServicesFinder::ShowLeaderBoards() {
    if (auto* manager = GoogleGameServicesManager::Instance()) manager->ShowLeaderBoards();
}

void GoogleGameServicesFinder::ShowLeaderBoard() {
    auto* manager = GoogleGameServicesManager::Instance();
    auto* rules = VFQGoogleGameServices::Instance();
    // Needs no sign-in, unlike the secondary leaderboard below.
    if (manager && rules) manager->ShowLeaderBoard(rules->LEADER_BOARD_ID);
}

void GoogleGameServicesFinder::ShowSecondaryLeaderBoard() {
    auto* manager = GoogleGameServicesManager::Instance();
    if (manager && manager->IsAuthenticated()) {
        if (auto* rules = VFQGoogleGameServices::Instance()) manager->ShowLeaderBoard(rules->LEADER_BOARD2_ID);
    } else {
        // This just starts the sign-in; the leaderboard is not opened afterwards, so the player
        // has to ask for it again.
        Authenticate();
    }
}

void GoogleGameServicesFinder::ShowAchievements() {
    if (auto* manager = GoogleGameServicesManager::Instance()) manager->ShowAchievements();
}
