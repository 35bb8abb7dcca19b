#pragma once

#include "engine/core/Component.h"
#include "game/rewards/UITimer.h"

/// A prize that unlocks at a fixed hour of the local day: when its timer's run is over (and its
/// prize taken, if the timer waits for it) the timer is restarted to end at the next hh:mm.
class ActivateClockTimerPrize : public engine::Component {
public:
    int hours = 0;
    int minutes = 0;
    engine::Handle<UITimer> timer;
    bool initOnActivate = false;

    void InitTimer();

protected:
    void OnEnable() override;
};
