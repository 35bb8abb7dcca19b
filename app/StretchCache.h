#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "app/DrawCache.h"
#include "app/DrawList.h"
#include "app/SdlTexture.h"

namespace app {

/// Pictures stretched once to the size they are drawn at, for renderers that stretch on the
/// processor (the software one): a stretched copy costs a filtered pass over every pixel each
/// frame, a copy of the stretched picture costs a plain one. The stretch is the renderer's own,
/// so the pixels are the same either way. Stretches not drawn for a while are freed, and the cache
/// never holds more than BudgetBytes of them beyond what the frame being drawn uses: a picture that
/// grows or shrinks in an animation takes a new size every frame.
class StretchCache {
public:
    StretchCache(SDL_Renderer* renderer, TextureSerials& serials) : renderer_(renderer), serials_(serials) {}
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    /// Part `from` of `source` stretched to `width` x `height`; null texture when it cannot be made.
    TexturePixels Get(const TexturePixels& source, const SDL_Rect& from, int width, int height);
    void EndFrame() { entries_.EndFrame(); }
    std::size_t Size() const { return entries_.Size(); }
    /// Pixel bytes of the stretches held.
    std::size_t Bytes() const { return entries_.Used(); }

    static constexpr std::size_t BudgetBytes = std::size_t{2} << 20;

private:
    struct Entry {
        SdlTexture texture;
        TexturePixels pixels;  ///< over `texture`
    };
    /// Stretches not drawn for this many frames give their picture back.
    static constexpr std::uint64_t KeepFrames = 120;
    using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;

    SDL_Renderer* renderer_;
    TextureSerials& serials_;
    DrawCache<Key, Entry> entries_{BudgetBytes, KeepFrames};
};

}  // namespace app
