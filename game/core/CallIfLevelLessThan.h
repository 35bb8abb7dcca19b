#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

/// Tells the scene whether the player's progress (the normal-mode level, in any mode) is still
/// below a level.
class CallIfLevelLessThan : public engine::Component {
public:
    int levelMax = 0;
    engine::EventList<> callIfLevelLessThan;
    engine::EventList<> callIfLevelGreaterOrEqualThan;

    void CallIfLevelsLess();
};
