#pragma once

#include <memory>

#include "engine/graphics/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn as it is (a generated picture, a profile photo), showing the part of it that
/// `UvRect` selects, in fractions of the texture (0..1, y down).
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv) { uvRect_ = uv; }

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
