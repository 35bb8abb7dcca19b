#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/rewards/UITimer.h"
#include "tests/support/WorldTest.h"

namespace rewards_test {

/// A world whose wall clock the test moves, with helpers to put timers on scene objects.
class TimerTest : public testing_support::WorldTest {
protected:
    UITimer& MakeTimer(const std::string& key, int secondsToWait, const std::string& objectName = "Timer") {
        auto& timer = World().Scenes().ActiveScene().CreateObject(objectName).AddComponent<UITimer>();
        timer.SetTimerKey(key);
        timer.secondsToWait = secondsToWait;
        return timer;
    }
    /// A label that shows `timer`'s countdown.
    engine::Text& ShowIn(UITimer& timer) {
        auto& label = World().Scenes().ActiveScene().CreateObject("Label").AddComponent<engine::Text>();
        timer.text = &label;
        return label;
    }
    /// Sets the wall clock to `local`.
    void SetClock(engine::DateTime local) { Runtime().WallClock().Set(local); }
    engine::DateTime Now() { return World().GetClock().Now(); }
    void AdvanceClock(double seconds) { Runtime().AdvanceClock(seconds); }
    engine::PreferenceStore& Prefs() { return World().Prefs(); }
};

/// Counts the calls of an event list.
struct Counter {
    int calls = 0;
    void Listen(engine::EventList<>& list) {
        list.Add([this] { ++calls; });
    }
};

}  // namespace rewards_test
