#pragma once

#include <memory>

#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"

namespace scenes {

/// The three backgrounds of an answer button, drawn once at the button's size with their rounded
/// corners in the picture (so they need no rounding when drawn): at rest, right
/// (green with a tick in a white disc) and wrong (red with a cross), so a right and a wrong
/// answer differ by their mark and never by colour alone.
struct AnswerSprites {
    std::shared_ptr<engine::Sprite> neutral;
    std::shared_ptr<engine::Sprite> right;
    std::shared_ptr<engine::Sprite> wrong;

    static AnswerSprites Make(int width, int height, float radius);
    /// The background at rest in `colour` (the answer themes).
    static std::shared_ptr<engine::Sprite> Neutral(int width, int height, float radius, engine::Color colour);
    /// Where the mark's disc starts, from the left of a button of this size: a label on the
    /// button ends before it.
    static float MarkLeft(float width, float height);
};

}  // namespace scenes
