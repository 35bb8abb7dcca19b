#pragma once

#include <string>

#include "engine/core/Component.h"

/// Switches, by name, objects of the FindAndActivateCachedObjectToFind list, inactive ones too.
class FindAndActivateCached : public engine::Component {
public:
    std::string objectToFind;

    /// Sets every listed object named `objectToFind` to `enable`; nothing without a list.
    void FindAndActivateNow(bool enable);
};
