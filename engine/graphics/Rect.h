#pragma once

#include "engine/util/Vector2.h"

namespace engine {

/// An axis-aligned rectangle: x and y are its top-left corner, in the units of its owner
/// (pixels of a texture for a sprite, logical pixels for the UI).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    /// Edges included, so a tap on the border of a button still hits it.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

}  // namespace engine
