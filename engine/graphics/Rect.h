#pragma once

namespace engine {

/// An axis-aligned rectangle: x and y are its top-left corner, in the units of its owner
/// (pixels of a texture for a sprite).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
