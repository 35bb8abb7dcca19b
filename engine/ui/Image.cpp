/*
 * Computes where an image's picture lies in its box and which part of it is filled. ContentRect
 * gives the rectangle, and FillShape gives a polygon in fractions of it, leaving the radial case
 * to RadialShape. Neither changes the image, so both follow the latest settings.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::ContentRect(const Rect& box) const {
    if (!preserveAspect_ || !sprite_) return box;
    const Vector2 spriteSize{sprite_->GetRect().width, sprite_->GetRect().height};
    if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f) return box;
    // The tighter side decides: a 50x50 sprite in a 200x100 box gets min(4, 2) = 2, so it covers
    // 100x100 and starts 50 in from the left.
    const float scale = std::min(box.width / spriteSize.x, box.height / spriteSize.y);
    const Vector2 size = spriteSize * scale;
    return {box.x + (box.width - size.x) * 0.5f, box.y + (box.height - size.y) * 0.5f, size.x, size.y};
}

std::vector<Vector2> Image::FillShape() const {
    const float a = fillAmount_;
    // Comes before the amount is looked at, so an unfilled-style image is drawn whole even at
    // amount 0.
    if (fillMethod_ == FillMethod::None) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (a <= 0.0f) return {};
    if (fillMethod_ == FillMethod::Radial360) return RadialShape();
    Rect r{0, 0, 1, 1};
    if (fillMethod_ == FillMethod::Horizontal) {
        r.width = a;
        if (fillOrigin_ == FillOrigin::Right) r.x = 1.0f - a;
    } else {
        r.height = a;
        if (fillOrigin_ == FillOrigin::Bottom) r.y = 1.0f - a;
    }
    return {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
}

std::vector<Vector2> Image::RadialShape() const {
    Vector2 start{0.0f, -1.0f};
    switch (fillOrigin_) {
        case FillOrigin::Top:
            break;
        case FillOrigin::Right:
            start = {1.0f, 0.0f};
            break;
        case FillOrigin::Bottom:
            start = {0.0f, 1.0f};
            break;
        case FillOrigin::Left:
            start = {-1.0f, 0.0f};
            break;
    }
    const float sign = fillClockwise_ ? 1.0f : -1.0f;
    // The point on the square's border in the direction reached after `turn` of a full turn.
    const auto borderAt = [&](float turn) {
        const float angle = sign * turn * 2.0f * std::numbers::pi_v<float>;
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        const Vector2 d{start.x * cs - start.y * sn, start.x * sn + start.y * cs};
        // Stretches the direction until its longer component is 0.5, half the square's side; a
        // diagonal thus lands exactly on a corner.
        const float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
        return Vector2{0.5f + d.x * reach, 0.5f + d.y * reach};
    };
    std::vector<Vector2> fan{{0.5f, 0.5f}, borderAt(0.0f)};
    // The sweep starts in the middle of a side, so it passes a corner every quarter turn from 1/8.
    for (float corner = 0.125f; corner < fillAmount_; corner += 0.25f) fan.push_back(borderAt(corner));
    // From Top, clockwise, amount 0.5 gives the centre, (0.5, 0), the corners (1, 0) and (1, 1),
    // then (0.5, 1).
    fan.push_back(borderAt(fillAmount_));
    return fan;
}

}  // namespace engine
