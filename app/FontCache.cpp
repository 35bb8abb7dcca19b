/*
 * Finds the installed fonts at fixed paths and opens them when first asked for, reading each from
 * a memory mapping. A text face is opened at the first size wanted and then resized in place, so
 * callers must finish with the returned font before asking for the same weight at another size.
 * The emoji font and the strikes drawn from it are each tried once, and the outcome, null
 * included, is kept.
 */
#include "app/FontCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace app {

namespace {
constexpr const char* DejaVuDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* EmojiFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
/// Noto Color Emoji holds one strike of bitmaps; asking for its size selects it.
constexpr int EmojiStrikeSize = 109;

// A missing file, a directory or an error gives an empty path, which Open turns into a null font.
// The error_code overload reports failure without throwing.
std::filesystem::path IfExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path : std::filesystem::path();
}
}  // namespace

FontFiles FontFiles::FindInstalled() {
    return {IfExists(std::string(DejaVuDir) + "DejaVuSans.ttf"),
            IfExists(std::string(DejaVuDir) + "DejaVuSans-Bold.ttf"), IfExists(EmojiFile), {}};
}

FontCache::~FontCache() {
    // Closed here, before the members go, because the font reads from the mapping in emojiFile_.
    if (emoji_) TTF_CloseFont(emoji_);
}

// The font goes on reading the mapping after this returns, so `file` must outlive it. The 1 passed
// below makes the font close the SDL_RWops, which does not own the bytes.
TTF_Font* FontCache::Open(const std::filesystem::path& path, File& file, int pixels) {
    if (path.empty()) return nullptr;
    if (!file.bytes) file.bytes = std::make_unique<engine::MappedFile>(path);
    if (file.bytes->Empty()) return TTF_OpenFont(path.c_str(), pixels);
    const auto bytes = file.bytes->Bytes();
    return TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
}

TTF_Font* FontCache::Text(int pixels, bool bold) {
    pixels = std::clamp(pixels, 1, 1000);
    // Without a bold file both weights share the regular face: Text(20, true) then resizes the
    // font that Text(16, false) returned.
    const bool useBold = bold && !files_.bold.empty();
    Sized& sized = useBold ? bold_ : regular_;
    if (!sized.font) {
        sized.font.reset(Open(useBold ? files_.bold : files_.regular, sized.file, pixels));
        if (!sized.font) return nullptr;
        TTF_SetFontHinting(sized.font.get(), TTF_HINTING_LIGHT);
        sized.pixels = pixels;
    }
    // The face set to another size measures and draws as one opened at that size.
    if (sized.pixels != pixels) {
        if (TTF_SetFontSize(sized.font.get(), pixels) != 0) return nullptr;
        sized.pixels = pixels;
    }
    return sized.font.get();
}

TTF_Font* FontCache::Emoji() {
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_ = Open(files_.emoji, emojiFile_, EmojiStrikeSize);
        if (!emoji_) engine::Log::Warning("no colour emoji font: emoji are drawn with the text font", "app");
    }
    return emoji_;
}

const EmojiStrikes* FontCache::Strikes() {
    if (!strikesTried_) {
        strikesTried_ = true;
        std::error_code error;
        const auto fontBytes = files_.emoji.empty() ? 0 : std::filesystem::file_size(files_.emoji, error);
        if (!files_.emojiStrikes.empty() && !error && fontBytes > 0) strikes_ = EmojiStrikes::Load(files_.emojiStrikes, fontBytes);
    }
    return strikes_.get();
}

void FontCache::ForgetEmojiGlyphs() {
    // Selecting the strike again empties the font's glyph cache and changes nothing else.
    if (emoji_) TTF_SetFontSize(emoji_, EmojiStrikeSize);
    if (strikes_) strikes_->Release();
}

}  // namespace app
