#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "app/DrawList.h"
#include "app/SdlTexture.h"
#include "engine/graphics/Texture.h"

namespace app {

/// The renderer's copies of the game's textures. A texture is uploaded when first drawn and again
/// only when its revision changes (Texture::Apply); copies of textures the game dropped are freed.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, TextureSerials& serials) : renderer_(renderer), serials_(serials) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The renderer's copy, current with the texture's pixels; a null texture for an empty one.
    TexturePixels Get(const std::shared_ptr<engine::Texture>& texture);
    /// Frees the copies of textures no longer alive.
    void FreeDropped();
    std::size_t Size() const { return entries_.size(); }
    std::uint64_t Uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        SdlTexture texture;
        TexturePixels pixels;  ///< over `texture`
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
    };

    SDL_Renderer* renderer_;
    TextureSerials& serials_;
    std::unordered_map<const engine::Texture*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace app
