#pragma once

#include "engine/core/EventList.h"

/// What a minigame reports to analytics, one list per report. The analytics facade listens when
/// it starts; with no listener a report goes nowhere. (The start is reported by the game manager.)
struct MiniGameAnalytics {
    engine::EventList<> eventMinigameComplete;
    engine::EventList<> eventMinigameWrong;
    /// A star or a glasses power-up used in this level.
    engine::EventList<> addStarsUsedInActualLevel;
    engine::EventList<> addGlassesUsedInActualLevel;
};
