#include "app/StretchCache.h"

namespace app {

namespace {
/// Stretches not drawn for this many frames give their picture back.
constexpr std::uint64_t KeepFrames = 120;
}  // namespace

TexturePixels StretchCache::Get(const TexturePixels& source, const SDL_Rect& from, int width, int height) {
    const Key key{source.serial, from.x, from.y, from.w, from.h, width, height};
    if (const auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.pixels;
    }
    SdlTexture owned(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height));
    SDL_Texture* stretched = owned.get();
    if (!stretched) return {};
    // Drawn without blending over the whole of it: the stretch keeps the picture's own alpha, and
    // no pixel is left as the new texture had it, so it needs no clearing first.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, stretched);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(source.texture, 255);
    const SDL_Rect to{0, 0, width, height};
    SDL_RenderCopy(renderer_, source.texture, &from, &to);
    SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(stretched, SDL_BLENDMODE_BLEND);
    // Filtering between opaque pixels stays opaque.
    const TexturePixels pixels{stretched, serials_.Next(), source.opaque};
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    entries_.emplace(key, Entry{std::move(owned), pixels, frame_, bytes});
    bytes_ += bytes;
    // Over the budget, the stretches drawn longest ago go first; this frame's stay.
    while (bytes_ > BudgetBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.lastUsed < frame_ &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        if (oldest == entries_.end()) break;
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
    return pixels;
}

void StretchCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& item) {
        if (frame_ - item.second.lastUsed <= KeepFrames) return false;
        bytes_ -= item.second.bytes;
        return true;
    });
}

}  // namespace app
