#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "app/PictureEffect.h"
#include "engine/graphics/Sprite.h"

namespace app {

/// Pictures drawn with an effect, kept per picture and parameter value: a still effect (a paused
/// pixel picture) is drawn once, and a running one reuses what it drew at values it passes again.
/// Drawings not used for a while, and the oldest beyond a few dozen, are let go.
class EffectCache {
public:
    /// `sprite` drawn with the effect of `material`; null when the material leaves it as it is.
    std::shared_ptr<engine::Texture> Get(const engine::Sprite& sprite, const engine::Material& material);
    void EndFrame();
    std::size_t Size() const { return entries_.size(); }
    /// Effects drawn since the cache was made (cache misses).
    std::uint64_t Drawn() const { return drawn_; }

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        std::shared_ptr<engine::Texture> drawn;
        std::uint64_t lastUsed = 0;
    };
    /// Source address and revision, the sprite's rectangle, the quantised parameters.
    using Key = std::tuple<const engine::Texture*, std::uint64_t, int, int, int, int, float, float, float>;

    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t drawn_ = 0;
};

}  // namespace app
