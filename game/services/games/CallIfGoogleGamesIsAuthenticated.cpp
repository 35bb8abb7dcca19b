/*
 * Reads the manager's sign-in state at the moment of the call and invokes exactly one of the two
 * event lists; a missing manager counts as not signed in.
 */
#include "game/services/games/CallIfGoogleGamesIsAuthenticated.h"

#include "game/services/games/GoogleGameServicesManager.h"

bool CallIfGoogleGamesIsAuthenticated::IsAuthenticatedNow() {
    const auto* manager = GoogleGameServicesManager::Instance();
    return manager && manager->IsAuthenticated();
}

void CallIfGoogleGamesIsAuthenticated::CallIfGoogleGamesIsAuthenticatedNow() {
    if (IsAuthenticatedNow()) {
        onWasAuthenticated.Invoke();
    } else {
        onWasNotAuthenticated.Invoke();
    }
}
