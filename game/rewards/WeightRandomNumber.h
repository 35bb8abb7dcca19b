#pragma once

#include "engine/core/EventList.h"

/// One entry of a weighted draw (a slice of the roulette): what it stands for, how likely it is
/// and what choosing it does (the scene wires its prize).
struct WeightRandomNumber {
    float value = 0.0f;
    /// Negative and NaN weights count as 0.
    float weight = 1.0f;
    engine::EventList<> onNumberSelected;
};
