#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/Text.h"
#include "game/rewards/DataTimer.h"

/// A countdown on screen: owns one DataTimer under its key, shows the time left in a label each
/// frame and turns the countdown's moments into event lists the scene wires to popups and
/// buttons. The countdown itself runs in the saved game whether or not this component is enabled;
/// a disabled one only stops showing and reporting.
class UITimer : public engine::Component {
public:
    /// Prefix of the key of the next run's wait ("uiTimerSecondsToWaitTimesInit" + key).
    static constexpr const char* KEY_SECONDS_TO_WAIT = "uiTimerSecondsToWaitTimesInit";

    /// Where the time left is shown; optional.
    engine::Handle<engine::Text> text;
    /// Start a run when becoming active if none is due (InitTimerIfThereIsNoTimeNow).
    bool initOnActivate = false;
    /// The first wait, while no wait is stored.
    int secondsToWait = 0;
    /// Added to the wait after each start...
    int secondsToAddToWait = 0;
    /// ...and then the sum multiplied by this.
    float seconsToMultiplyToWait = 1.0f;
    /// Cap on one run's wait; negative: no cap.
    int secondsMaxToWait = -1;
    /// After a run ends, start no other until its prize has been taken (PrizeGotten).
    bool waitUntilPrizeEarned = true;

    /// The countdown of this key has just run out (once per run, also days later).
    engine::EventList<> timeOver;
    /// A countdown is running.
    engine::EventList<> thereIsATimer;
    /// No countdown was running and a new one is about to start.
    engine::EventList<> noTimer;
    /// The countdown has run out but its prize has not been taken.
    engine::EventList<> onWaitingToGetThePrize;
    /// The shown second changed while the target still lies ahead.
    engine::EventList<> onSecondUpdate;

    UITimer();

    const std::string& TimerKey() const { return timerKey_; }
    /// Only names the key; the store is not touched.
    void SetTimerKey(std::string key) { timerKey_ = std::move(key); }

    /// Stores the wait the next run will use. Values beyond what a wait can be are held at the
    /// longest one (and NaN counts as none), so a wait that grew without bound stays usable.
    void SetSecondsToWaitActual(float seconds);
    static float GetSecondsToWaitActual(const std::string& key, int secondsToWait);

    /// Starts a new run unconditionally.
    void InitTimer();
    /// Starts a run only when none is due; true if it started one.
    bool InitTimerIfThereIsNoTimeNow();
    void InitTimerIfThereIsNoTime() { (void)InitTimerIfThereIsNoTimeNow(); }
    /// Reports a run-out if there is one; fires thereIsATimer while time is left.
    void CheckTimer();
    /// The DataTimer's callback: fires timeOver when `key` is this timer's.
    void TimeOver(const std::string& key);
    void ForceTimeUp();
    void PrizeGotten();
    bool IsTimerPrizeGotten() const;
    /// Seconds left; reads only.
    double SecondsLeft() const;
    /// Real seconds until the text this timer shows next changes (the next whole second), or a
    /// negative value when it will not change by itself (no run, or it has run out). A front end
    /// that sleeps while the screen is still wakes by then.
    double SecondsUntilNextChange() const;

    DataTimer& Data() { return dataTimer_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::string WaitKey() const { return KEY_SECONDS_TO_WAIT + timerKey_; }
    void ListenToRunOut();

    std::string timerKey_ = "dataTimerUI";
    DataTimer dataTimer_;
    float previousTime_ = -1000.0f;
};
