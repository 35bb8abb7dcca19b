#pragma once

#include "engine/core/EventList.h"
#include "game/content/MiniGamesActionsData.h"

/// What play reports to analytics, one list per report. The analytics facade listens when it
/// starts; with no listener a report goes nowhere.
struct VFTGameManagerAnalytics {
    /// A wrong answer, whether or not it cost a life.
    engine::EventList<> addLivesUsedInActualLevel;
    /// The game or the challenge is lost (after eventChallengeLose in a challenge).
    engine::EventList<> eventFailLevel;
    engine::EventList<> eventChallengeLose;
    /// The step past a challenge's last level.
    engine::EventList<> eventChallengeComplete;
    /// A minigame's popup was opened for this row.
    engine::EventList<const MiniGamesActionsData&> eventMinigameStart;
};
