#include "app/EffectCache.h"

#include <algorithm>

namespace app {

namespace {
/// Drawings not used for this many frames are let go.
constexpr std::uint64_t KeepFrames = 120;
/// At most this many drawings are kept (a sharpening makes a new one nearly every frame).
constexpr std::size_t MaxEntries = 48;
}  // namespace

std::shared_ptr<engine::Texture> EffectCache::Get(const engine::Sprite& sprite, const engine::Material& material) {
    const engine::Rect& r = sprite.GetRect();
    const auto params = PictureEffect::FromMaterial(material, static_cast<int>(r.width));
    if (!params) return nullptr;
    const auto& source = sprite.GetTexture();
    const Key key{source.get(),          source->Revision(),        static_cast<int>(r.x),
                  static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height),
                  params->posterize,     params->rotation,          params->noise};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // An address reused by a new picture is not the picture drawn before.
        if (it->second.source.lock() == source) {
            it->second.lastUsed = frame_;
            return it->second.drawn;
        }
        entries_.erase(it);
    }
    auto drawn = std::make_shared<engine::Texture>(PictureEffect::Apply(*source, r, *params));
    ++drawn_;
    entries_.emplace(key, Entry{source, drawn, frame_});
    if (entries_.size() > MaxEntries) {
        const auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        entries_.erase(oldest);
    }
    return drawn;
}

void EffectCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& item) {
        return frame_ - item.second.lastUsed > KeepFrames || item.second.source.expired();
    });
}

}  // namespace app
