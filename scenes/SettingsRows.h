#pragma once

#include "engine/core/SceneObject.h"

namespace scenes {

/// The settings popup's rows, one under the other: the language (a stored choice over the
/// device's), the text size, the sound switch, moving the progress to another machine with a code,
/// resetting the progress (after a confirmation) and the credits with the licences.
class SettingsRows {
public:
    static constexpr int Count = 6;
    static constexpr float Gap = 16.0f;

    /// Adds the rows to `card` in the column from `x`, `width` wide, from `y` down; the y below
    /// the last row.
    static float Add(engine::SceneObject& card, float x, float y, float width);
    /// The height the rows take, gaps included.
    static float Height();
};

}  // namespace scenes
