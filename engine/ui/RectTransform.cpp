/*
 * Turns anchors, pivot, offsets, scale and rotation into rectangles and transforms. Sizes are
 * resolved through ParentRect, which asks the parent for its own rectangle and so on up to the
 * logical screen at a root. LocalToWorld climbs the same chain, and the corner, pivot and hit
 * queries build on it. Results are computed on each call, so a change to an ancestor shows at
 * once.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UIScreen.h"

namespace engine {

void RectTransform::Stretch() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    anchoredPosition_ = {};
    sizeDelta_ = {};
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* parent = Owner().Parent();
    // Starting at the parent keeps this object's own RectTransform out of the search, so the walks
    // up the chain move on.
    return parent ? parent->GetComponentInParent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform()) return parent->LocalRect();
    return GetWorld().Service<UIScreen>().LogicalRect();
}

Vector2 RectTransform::Size() const {
    // Stretched anchors in a parent 400 wide with a delta of -20 give 380; with equal anchors the
    // size is the delta alone.
    const Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, ParentRect().Size()) + sizeDelta_;
    return {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Affine2D RectTransform::LocalToParent() const {
    const Rect parent = ParentRect();
    // The parent's rectangle is relative to its pivot, so its minimum is rarely zero: 200 wide
    // with pivot 0.5 starts at -100.
    const Vector2 regionMin = parent.Min() + Vector2::Scale(anchorMin_, parent.Size());
    const Vector2 regionMax = parent.Min() + Vector2::Scale(anchorMax_, parent.Size());
    const Vector2 pivotAt = regionMin + Vector2::Scale(regionMax - regionMin, pivot_) + anchoredPosition_;
    // The rightmost factor applies first: scaling and rotation happen about the origin, which is
    // the pivot, before it is moved into place.
    return Affine2D::Translation(pivotAt) * Affine2D::Rotation(localRotation_) * Affine2D::Scaling(localScale_);
}

Affine2D RectTransform::LocalToWorld() const {
    const Affine2D local = LocalToParent();
    if (const RectTransform* parent = ParentRectTransform()) return parent->LocalToWorld() * local;
    return local;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Affine2D toWorld = LocalToWorld();
    const Rect r = LocalRect();
    return {toWorld.Apply(r.Min()), toWorld.Apply({r.x + r.width, r.y}), toWorld.Apply(r.Max()),
            toWorld.Apply({r.x, r.y + r.height})};
}

Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::WorldPivot() const { return LocalToWorld().Apply({}); }

float RectTransform::WorldRotation() const {
    float degrees = 0.0f;
    for (const RectTransform* t = this; t; t = t->ParentRectTransform()) degrees += t->localRotation_;
    return degrees;
}

Vector2 RectTransform::WorldScale() const {
    Vector2 scale{1.0f, 1.0f};
    for (const RectTransform* t = this; t; t = t->ParentRectTransform()) scale = Vector2::Scale(scale, t->localScale_);
    return scale;
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    // A transform without an inverse, such as one with a zero scale, contains no point.
    const auto toLocal = LocalToWorld().Inverse();
    return toLocal && LocalRect().Contains(toLocal->Apply(point));
}

}  // namespace engine
