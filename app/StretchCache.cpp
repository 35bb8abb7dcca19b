#include "app/StretchCache.h"

namespace app {

TexturePixels StretchCache::Get(const TexturePixels& source, const SDL_Rect& from, int width, int height) {
    const Key key{source.serial, from.x, from.y, from.w, from.h, width, height};
    if (const Entry* kept = entries_.Find(key)) return kept->pixels;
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
    // Filtering between opaque pixels stays opaque, and between plain rows plain.
    const TexturePixels pixels{stretched, serials_.Next(), source.opaque, source.plainRows};
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Over the budget, the stretches drawn longest ago go first; this frame's stay.
    entries_.Add(key, Entry{std::move(owned), pixels}, bytes);
    return pixels;
}

}  // namespace app
