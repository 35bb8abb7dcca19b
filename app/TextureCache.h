#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/graphics/Texture.h"

namespace app {

/// The renderer's copies of the game's textures. A texture is uploaded when first drawn and again
/// only when its revision changes (Texture::Apply); copies of textures the game dropped are freed.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The renderer's copy, current with the texture's pixels; null for an empty texture.
    SDL_Texture* Get(const std::shared_ptr<engine::Texture>& texture);
    /// Frees the copies of textures no longer alive.
    void FreeDropped();
    std::size_t Size() const { return entries_.size(); }
    std::uint64_t Uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::Texture*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace app
