#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Runs one list or the other by whether the player is signed in to the games service now.
class CallIfGoogleGamesIsAuthenticated : public engine::Component {
public:
    engine::EventList<> onWasAuthenticated;
    engine::EventList<> onWasNotAuthenticated;

    void CallIfGoogleGamesIsAuthenticatedNow();
    /// Signed in now (false with no manager).
    static bool IsAuthenticatedNow();
};
