#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Lets buttons and scene events reach the games-service manager: the sign-in at scene start, the
/// sign-in and sign-out buttons, the leaderboard and achievement screens. With no manager, each
/// operation does nothing.
class GoogleGameServicesFinder : public engine::Component {
public:
    engine::EventList<> onAuthenticate;
    engine::EventList<> onSignOut;
    bool authenticateAtStartIfAlreadyAuthenticated = true;
    /// Frames the start-up sign-in waits for the manager to exist.
    static constexpr int FramesToWaitForManager = 60;

    void Authenticate();
    void SignOut();
    void ShowLeaderBoards();
    void ShowLeaderBoard();
    void ShowSecondaryLeaderBoard();
    void ShowAchievements();

protected:
    void OnStart() override;
};
