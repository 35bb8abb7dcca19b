#pragma once

#include "engine/core/Component.h"

/// On its first activation only, lets the player use the UI group on its own object (a screen
/// authored locked until it first shows). A group some lock holds gets this as the state to
/// return to when the locks end.
class EnableCanvasGroupInteractionMe : public engine::Component {
public:
    bool first = true;

protected:
    void OnEnable() override;
};
