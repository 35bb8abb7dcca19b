#pragma once

#include "engine/core/EventList.h"
#include "game/content/FilmLevelsData.h"

/// What the level screen reports to analytics and to the games service, one list per report. The
/// services listen when they start; with no listener a report goes nowhere.
struct VFTFillLevelInfoReports {
    // Analytics.
    /// A level is on screen (after its start action ran).
    engine::EventList<const FilmLevelsData&> eventStarLevel;
    /// The level was answered right, by a tap or a star.
    engine::EventList<> eventFinishLevel;
    engine::EventList<> addStarsUsedInActualLevel;
    /// The glasses erased a wrong answer (not reported when a glass was given back).
    engine::EventList<> addGlassesUsedInActualLevel;

    // Games service: the run of levels answered without a wrong tap.
    /// A right answer, by a tap or a star.
    engine::EventList<> incrementPerfection;
    engine::EventList<> saveLevelCompleteTime;
    /// A tapped wrong answer (the glasses do not break the run).
    engine::EventList<> resetPerfection;
};
