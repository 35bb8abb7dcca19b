#pragma once

#include "engine/core/Component.h"

/// A sign-in button on a screen that has no finder of its own: asks the first finder of the loaded
/// scenes.
class FindGoogleGameServicesFinder : public engine::Component {
public:
    void Authenticate();
};
