#pragma once

#include <string>

#include "engine/core/Component.h"

/// Changes an integer counter of the saved game (an absent counter counts as 0).
class PrefsModificator : public engine::Component {
public:
    std::string key;
    /// Take one off the counter each time the component becomes active.
    bool subOnActivate = false;

    void AddInt(int quantity);

protected:
    void OnEnable() override;
};
