#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "engine/util/Vector2.h"

namespace engine {

/// A 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2D Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static Affine2D Scaling(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    /// Clockwise on screen (y grows downwards), in degrees.
    static Affine2D Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r);
        const float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0.0f, 0.0f};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// This transform after `inner`: (*this * inner).Apply(p) == Apply(inner.Apply(p)).
    Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }

    float Determinant() const { return a * d - b * c; }

    /// None when the transform is flat (a zero scale maps everything onto a line or a point).
    std::optional<Affine2D> Inverse() const {
        const float det = Determinant();
        if (det == 0.0f || !std::isfinite(det)) return std::nullopt;
        const float inv = 1.0f / det;
        return Affine2D{d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
};

}  // namespace engine
