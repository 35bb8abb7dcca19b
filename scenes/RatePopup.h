#pragma once

#include "engine/core/SceneObject.h"

namespace scenes {

/// The rating popup's choice: five stars to tap (the stars up to the one tapped light up) and "Send", which the
/// player can tap once a star is chosen. Sending reports the stars to analytics, earns the honest-truth achievement
/// and closes the popup, as "Later" does without either.
class RatePopup {
public:
    /// The stars' row and the button, with the gaps under them, as the card must make room for them.
    static float Height();
    /// Adds the stars and "Send" to `card` at `y` (the card's own coordinates); the y of what follows.
    static float Add(engine::SceneObject& popup, engine::SceneObject& card, float x, float y, float width);
};

}  // namespace scenes
