#pragma once

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace scenes {

/// The share popups' "Share" button and what the picture needs: a watermark over the bottom of
/// the screen while the picture is taken, a white flash after it, and the share itself, on an
/// overlay of the popup's scene that stays active while the popup's card hides for the picture.
class SharePopup {
public:
    /// The button's height and the gap under it, as the card must make room for them.
    static float Height();
    /// Adds the button to `card` at `y` (the card's own coordinates); the y of what follows.
    static float Add(engine::Scene& scene, engine::SceneObject& popup, engine::SceneObject& card, float x, float y,
                     float width);
};

}  // namespace scenes
