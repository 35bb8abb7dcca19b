#include "app/FontCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace app {

namespace {
constexpr const char* DejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* EmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
/// Noto Color Emoji holds one strike of bitmaps; asking for its size selects it.
constexpr int EmojiStrikeSize = 109;

std::filesystem::path IfExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path();
}
}  // namespace

FontFiles FontFiles::FindInstalled() {
    return {IfExists(std::string(DejaVuDir) + "DejaVuSans.ttf"),
            IfExists(std::string(DejaVuDir) + "DejaVuSans-Bold.ttf"), IfExists(EmojiFile)};
}

FontCache::~FontCache() {
    for (auto& [key, font] : text_) TTF_CloseFont(font);
    if (emoji_) TTF_CloseFont(emoji_);
}

TTF_Font* FontCache::Text(int pixels, bool bold) {
    pixels = std::clamp(pixels, 1, 1000);
    const auto key = std::make_pair(pixels, bold);
    if (const auto it = text_.find(key); it != text_.end()) return it->second;
    const std::filesystem::path& file = bold && !files_.bold.empty() ? files_.bold : files_.regular;
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    text_.emplace(key, font);
    return font;
}

TTF_Font* FontCache::Emoji() {
    if (!emojiTried_) {
        emojiTried_ = true;
        if (!files_.emoji.empty()) emoji_ = TTF_OpenFont(files_.emoji.c_str(), EmojiStrikeSize);
        if (!emoji_) engine::Log::Warning("no colour emoji font: emoji are drawn with the text font", "app");
    }
    return emoji_;
}

}  // namespace app
