#pragma once

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/AndroidBackButtonPushedWithInteraction.h"

namespace scenes {

/// The back key of one screen or popup. It sits on a child of its own with its own UI group, so
/// a popup over the screen can take the key from it (CoverScreensBelow) without locking the rest
/// of the screen; a locked screen ignores the key as well.
class BackKey {
public:
    static constexpr const char* ObjectName = "BackKey";

    /// The key runs `onBack` while `screen` is shown and uncovered.
    static AndroidBackButtonPushedWithInteraction& Add(engine::SceneObject& screen, std::function<void()> onBack);
    /// The key taps `button`, as the player would (nothing happens while the button cannot be used).
    static AndroidBackButtonPushedWithInteraction& Taps(engine::SceneObject& screen, engine::Button& button);
};

}  // namespace scenes
