#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

/// Turns two sets of buttons on and off against each other, either as taps allowed
/// (`changeInteractable`) or as the button component itself.
class EnableButtons : public engine::Component {
public:
    bool changeInteractable = false;
    std::vector<engine::Handle<engine::Button>> _enableComponents;
    std::vector<engine::Handle<engine::Button>> _disableComponents;

    /// `_enableComponents` get `enable`, `_disableComponents` the opposite.
    void EnableComponents(bool enable);
};
