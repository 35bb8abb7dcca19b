#include "app/TextureCache.h"

#include <vector>

namespace app {

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return nullptr;
    auto it = entries_.find(texture.get());
    // An address can be reused by a new texture once the old one died: that is a new entry.
    if (it != entries_.end() && it->second.source.expired()) {
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) it = entries_.emplace(texture.get(), Entry{texture, nullptr, 0, 0, 0}).first;
    Entry& entry = it->second;
    const bool sizeChanged = entry.width != texture->Width() || entry.height != texture->Height();
    if (entry.texture && !sizeChanged && entry.revision == texture->Revision()) return entry.texture;

    if (!entry.texture || sizeChanged) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                          texture->Height());
        if (!entry.texture) return nullptr;
        entry.width = texture->Width();
        entry.height = texture->Height();
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(
        entry.texture, texture->Filter() == engine::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_UpdateTexture(entry.texture, nullptr, texture->GetPixels().data(), texture->Width() * 4);
    entry.revision = texture->Revision();
    ++uploads_;
    return entry.texture;
}

void TextureCache::FreeDropped() {
    std::erase_if(entries_, [](auto& item) {
        if (!item.second.source.expired()) return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace app
