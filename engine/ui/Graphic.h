#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class Selectable;

/// Something the front end draws inside its object's RectTransform (an image, a picture, a
/// label). A graphic that is a raycast target catches taps, for itself or for the nearest
/// selectable above it, and hides whatever lies under it from them.
class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// The RectTransform on the same object; a graphic without one is neither drawn nor hit.
    RectTransform* GetRectTransform() const;
    /// The colour to draw with: own colour, times the tint of the selectable that uses this
    /// graphic, with the alpha of the UI groups above it.
    Color DrawColor() const;
    /// The same inside the faded picture of `layer` (see CanvasGroup::FadingLayer), which takes
    /// the alpha of `layer` and the groups above it as a whole: only the groups below count here.
    Color DrawColor(const CanvasGroup* layer) const;

protected:
    explicit Graphic(bool raycastTarget = true) : raycastTarget_(raycastTarget) {}

private:
    friend class Selectable;  // sets itself as the tint source

    Color color_ = Color::White();
    bool raycastTarget_;
    Handle<Selectable> tintSource_;
};

}  // namespace engine
