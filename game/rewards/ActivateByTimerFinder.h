#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

/// Shows one set of objects while a named object's countdown runs and another once it does not.
class ActivateByTimerFinder : public engine::Component {
public:
    /// An active scene object that carries a UITimer.
    std::string objectToFindName;
    std::vector<engine::Handle<engine::SceneObject>> objectToActivateIfCounting;
    std::vector<engine::Handle<engine::SceneObject>> objectToActivateIfTimerIsNoCounting;

    /// Looks the timer up and sets both lists; with no such object or timer both are hidden.
    void FindTimer();
    void ActivateIfTimerCount(bool isTimerCounting);

protected:
    void OnEnable() override { FindTimer(); }
};
