#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/graphics/Rect.h"
#include "engine/util/Affine2D.h"
#include "engine/util/Vector2.h"

namespace engine {

/// Where a UI object sits, relative to the rectangle of the nearest ancestor with a RectTransform
/// (or the logical screen, see UIScreen, when there is none). Coordinates are logical pixels with
/// the origin at the top left and y growing downwards; anchors and pivot are fractions of a
/// rectangle in the same orientation, so (0, 0) is the top-left corner.
///
/// The anchors mark a region of the parent rectangle; the object's size is that region's size
/// plus `SizeDelta`, and its pivot lies at the pivot's fraction of the region plus
/// `AnchoredPosition`. Scale and rotation turn the rectangle about its pivot and carry over to
/// the children. The order among siblings (SceneObject::SiblingIndex) is the drawing order.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 delta) { sizeDelta_ = delta; }
    Vector2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector2 scale) { localScale_ = scale; }
    /// Degrees, clockwise on screen, about the pivot.
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    /// Fills the parent rectangle exactly (a full-screen canvas or backdrop).
    void Stretch();

    /// The nearest ancestor's RectTransform, or nullptr for a root of the layout.
    RectTransform* ParentRectTransform() const;
    /// The size before scale; a side that would be negative is 0.
    Vector2 Size() const;
    /// The rectangle in its own space, where the pivot is the origin.
    Rect LocalRect() const;
    /// From its own space to the parent's own space (the screen for a root).
    Affine2D LocalToParent() const;
    /// From its own space to the logical screen.
    Affine2D LocalToWorld() const;

    /// Corners on the logical screen: top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> WorldCorners() const;
    /// The bounding box of the corners; the exact rectangle when nothing above it rotates.
    Rect WorldRect() const;
    Vector2 WorldPivot() const;
    /// The summed rotation of the chain, for drawing a turned picture about its pivot.
    float WorldRotation() const;
    /// The product of the scales of the chain.
    Vector2 WorldScale() const;
    /// Whether a point of the logical screen lies inside the (possibly turned) rectangle.
    bool ContainsWorldPoint(Vector2 point) const;

private:
    /// The parent's rectangle in the parent's own space.
    Rect ParentRect() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 localScale_{1.0f, 1.0f};
    float localRotation_ = 0.0f;
};

}  // namespace engine
