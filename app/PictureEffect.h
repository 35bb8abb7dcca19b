#pragma once

#include <optional>

#include "engine/graphics/Material.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Texture.h"

namespace app {

/// The pixel picture's effect, drawn on the processor: the picture in coarse blocks, swirled about
/// its centre and covered in grain, each by one of its material's parameters.
/// - "_posterize": blocks across the picture (at least one; as many as its pixels, or more, is the
///   picture itself). 512, the most the pixel minigame sets, shows any picture undistorted.
/// - "_rotation": the swirl; the centre turns by a tenth of a radian per unit, the edge not at all.
/// - "_noiseSlider": 0 covers the picture in grain, 1 leaves it clean.
/// A parameter the material does not hold leaves its part of the effect out.
class PictureEffect {
public:
    struct Params {
        float posterize = 0.0f;
        float rotation = 0.0f;
        float noise = 1.0f;

        /// The values the effect tells apart: whole blocks, swirls in steps of a twentieth, grain
        /// in 64 steps; equal keys give equal pictures, so drawings can be kept per key.
        Params Quantised() const;
        bool operator==(const Params&) const = default;
    };

    /// The effect `material` asks for on a picture `width` pixels across; none when its parameters
    /// leave the picture as it is (then it is drawn as a plain sprite).
    static std::optional<Params> FromMaterial(const engine::Material& material, int width);

    /// The part `rect` of `source` (whole pixels) with the effect of `params` applied. Blocks keep
    /// their edges sharp when drawn larger (point filtering); otherwise the source's filter holds.
    static engine::Texture Apply(const engine::Texture& source, const engine::Rect& rect, const Params& params);
};

}  // namespace app
