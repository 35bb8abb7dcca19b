/*
 * Works out the colour a graphic is drawn with from its own colour, its selectable's tint and the
 * canvas groups.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

// Without a layer, SplitAlpha counts the alpha of every applying group as inside.
Color Graphic::DrawColor() const { return DrawColor(nullptr); }

Color Graphic::DrawColor(const CanvasGroup* layer) const {
    Color c = color_;
    if (const Selectable* source = tintSource_.Get()) {
        const Color tint = source->CurrentTint();
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    c.a *= CanvasGroup::SplitAlpha(Owner(), layer).inside;
    return c;
}

}  // namespace engine
