/*
 * Keeps one renderer texture for each engine texture drawn, found by the engine texture's address.
 * Get returns the stored copy while size and revision still match; otherwise it makes or refills
 * the copy and works out again the facts kept with its pixels. Entries hold weak pointers, so the
 * cache never keeps an engine texture alive, and FreeDropped removes those whose source has died.
 */
#include "app/TextureCache.h"

#include <algorithm>

namespace app {

TexturePixels TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {};
    auto it = entries_.find(texture.get());
    // An address can be reused by a new texture once the old one died: that is a new entry.
    if (it != entries_.end() && it->second.source.expired()) {
        entries_.erase(it);
        it = entries_.end();
    }
    // A new entry has a null texture, so it cannot take the early return below and goes on to be
    // created and filled.
    if (it == entries_.end()) it = entries_.emplace(texture.get(), Entry{texture, nullptr, {}, 0, 0, 0}).first;
    Entry& entry = it->second;
    const bool sizeChanged = entry.width != texture->Width() || entry.height != texture->Height();
    if (entry.pixels.texture && !sizeChanged && entry.revision == texture->Revision()) return entry.pixels;

    // An SDL texture's size is fixed when it is created, so only a new size needs a new one; a new
    // revision alone refills the old. After a failed creation the pointer stays null, and the next
    // call tries again.
    if (!entry.pixels.texture || sizeChanged) {
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                              texture->Width(), texture->Height()));
        entry.pixels.texture = entry.texture.get();
        if (!entry.pixels.texture) return {};
        entry.width = texture->Width();
        entry.height = texture->Height();
        SDL_SetTextureBlendMode(entry.pixels.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureScaleMode(entry.pixels.texture, texture->Filter() == engine::FilterMode::Point ? SDL_ScaleModeNearest
                                                                                                 : SDL_ScaleModeLinear);
    // The last argument is the bytes per row, four for each pixel: a width of 100 gives 400.
    SDL_UpdateTexture(entry.pixels.texture, nullptr, texture->GetPixels().data(), texture->Width() * 4);
    entry.revision = texture->Revision();
    // A refill can leave the texture pointer the same, so the new serial is what tells the new
    // pixels from the old.
    entry.pixels.serial = serials_.Next();
    const auto& colours = texture->GetPixels();
    entry.pixels.opaque = std::ranges::all_of(colours, [](engine::Color32 c) { return c.a == 255; });
    // True while each row holds a single colour: a top-to-bottom gradient passes, a left-to-right
    // one fails in its first row. The scan stops at the first mismatch, and the width checked
    // above zero on entry keeps the row step moving forward.
    entry.pixels.plainRows = true;
    const auto width = static_cast<std::size_t>(texture->Width());
    for (std::size_t row = 0; row < colours.size() && entry.pixels.plainRows; row += width) {
        for (std::size_t i = row + 1; i < row + width; ++i) {
            const engine::Color32 a = colours[row];
            const engine::Color32 b = colours[i];
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
                entry.pixels.plainRows = false;
                break;
            }
        }
    }
    ++uploads_;
    return entry.pixels;
}

void TextureCache::FreeDropped() {
    std::erase_if(entries_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace app
