#pragma once

#include <cstdint>

#include "engine/prefs/PreferenceStore.h"

/// How long the game has been played and since when it is installed, in whole seconds, kept in
/// the saved game across runs. A stretch of play runs from the start or the last return to the
/// game; it is measured on a clock that only goes forward, so setting the device's clock never
/// adds or removes play time, and time in the background never counts.
class GamePlayTimer {
public:
    static constexpr const char* INSTALLED_KEY = "GPTIT";
    static constexpr const char* PLAYED_KEY = "GPTS";

    /// What the timer reads: the wall clock's seconds since year 1 and a steady clock's seconds.
    struct Now {
        std::int64_t wallSeconds = 0;
        double steadySeconds = 0;
    };

    /// Reloads the stored totals (defaults where absent or unreadable) and starts a stretch.
    void InitTime(const engine::PreferenceStore& prefs, Now now);
    /// Ends the stretch (the app went to the background); the total holds still until InitTime.
    void Pause(Now now);
    /// Stores the play and install totals as decimal texts.
    void SaveGamePlaySeconds(engine::PreferenceStore& prefs, Now now) const;

    std::int64_t GamePlaySecondsTotalPass(Now now) const;
    std::int64_t InstalledSecondsTotalPass(Now now) const;
    std::int64_t ActualSecondsPass(Now now) const;

private:
    std::int64_t gamePlayTimerSum_ = 0;
    double gamePlayTimerActual_ = 0;
    std::int64_t installedTimer_ = 0;
    bool running_ = false;
};
