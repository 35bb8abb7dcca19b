#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/core/GameMode.h"
#include "game/inventory/ORBPackageable.h"

/// Sorts an item's quantity into too little, within limits or too much (both limits included in
/// the middle band); silent in the modes where the check makes no sense.
class ActionIfThereIsPackageable : public engine::Component {
public:
    engine::Handle<ORBPackageable> packageable;
    float minQuantity = 0.0f;
    float maxQuantity = 0.0f;
    engine::EventList<> onQuatityOk;
    engine::EventList<> onNotHaveEnoughtQuatity;
    engine::EventList<> onHaveTooMuchQuantity;
    /// Modes in which CheckPackageable does nothing.
    std::vector<GameMode> disableBehaviourModes;

    void CheckPackageable();
};
