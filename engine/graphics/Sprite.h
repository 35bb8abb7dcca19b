#pragma once

#include <cassert>
#include <memory>
#include <string>

#include "engine/graphics/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/util/Vector2.h"

namespace engine {

/// A part of a texture the UI shows as one picture. Sprites share their texture: writing the
/// texture's pixels (and applying them) changes every sprite over it.
class Sprite {
public:
    /// `rect` is in pixels of `texture` and must lie inside it; `pivot` is relative to the rect
    /// (0, 0 top-left, 1, 1 bottom-right). The sprite is named as its texture.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f})
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {
        assert(texture_ && "a sprite needs a texture");
        assert(rect_.x >= 0 && rect_.y >= 0 && rect_.width >= 0 && rect_.height >= 0 &&
               rect_.x + rect_.width <= static_cast<float>(texture_->Width()) &&
               rect_.y + rect_.height <= static_cast<float>(texture_->Height()) &&
               "a sprite must lie inside its texture");
        name_ = texture_->Name();
    }

    /// The whole texture with its pivot at the centre.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture) {
        const Rect rect{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        return std::make_shared<Sprite>(std::move(texture), rect);
    }

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const Rect& GetRect() const { return rect_; }
    Vector2 Pivot() const { return pivot_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    std::string name_;
};

}  // namespace engine
