#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Vector2.h"

namespace engine {

/// A sprite drawn in its rectangle, tinted by its colour, with rounded corners if asked, and
/// optionally only partly filled (progress bars, difficulty stars, radial timers).
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    /// Where the fill starts: the side it grows from (Horizontal: Left or Right; Vertical: Top or
    /// Bottom), or the side of the centre the sweep starts at (Radial360).
    enum class FillOrigin { Left, Right, Top, Bottom };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; NaN is ignored.
    void SetFillAmount(float amount);

    /// Draw the sprite at its own aspect ratio, centred, instead of stretching it.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
    /// Rounded corners, in logical pixels (0: square).
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius < 0.0f ? 0.0f : radius; }

    /// Effect parameters the front end draws the sprite with (a pixel picture's "_posterize"...);
    /// none: the sprite as it is. Images may share one material.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    /// The part of `box` the picture covers: all of it, or with PreserveAspect the largest
    /// centred rectangle of the sprite's proportions that fits.
    Rect ContentRect(const Rect& box) const;

    /// The filled part as a polygon in fractions of the content rectangle (0..1, y down), to be
    /// drawn as a triangle fan around its first vertex. Empty when nothing is filled.
    std::vector<Vector2> FillShape() const;

private:
    std::vector<Vector2> RadialShape() const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Material> material_;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0.0f;
};

}  // namespace engine
