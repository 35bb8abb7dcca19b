#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

/// A testers' field: sets the current mode's level to the number typed in a label.
class SetLevelByText : public engine::Component {
public:
    engine::Handle<engine::Text> text;

    /// Sets the level when the label holds a whole number of 0 or more (spaces around it allowed);
    /// anything else changes nothing and logs one warning.
    void SetLevelByTextNow();
};
