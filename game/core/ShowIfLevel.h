#pragma once

#include "engine/core/Component.h"

/// Shows an object, when it becomes active, only once the player's progress (the normal-mode
/// level, in any mode) has reached a level; hides it before.
class ShowIfLevel : public engine::Component {
public:
    int minLevelToShow = 0;
    engine::Handle<engine::SceneObject> objectToShow;

protected:
    void OnEnable() override;
};
