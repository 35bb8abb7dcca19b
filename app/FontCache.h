#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/DrawCache.h"
#include "app/EmojiStrikes.h"
#include "engine/platform/MappedFile.h"

namespace app {

/// The font files of the game: one text font (regular and bold) and the colour emoji font that
/// draws what the text font lacks.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path emoji;  ///< empty when not installed: emoji then show as the text font has them
    /// The interface's emoji drawn ahead from `emoji` (EmojiStrikes); empty or missing: none.
    std::filesystem::path emojiStrikes;

    /// The Debian fonts (fonts-dejavu-core, fonts-noto-color-emoji); a text font that is missing
    /// leaves its path empty.
    static FontFiles FindInstalled();
};

/// Opened fonts by pixel size. Sizes are exact pixels of the frame being drawn, so text stays
/// sharp at any window size. Each file is mapped into memory once and every size reads it
/// there, so opening another size reads nothing from the disk. A size not used for a while is
/// closed, and only the last few dozen are kept (a label fitted to its box tries many sizes, and
/// each open size holds its outlines and glyphs).
class FontCache {
public:
    explicit FontCache(FontFiles files) : files_(std::move(files)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// Sizes of the text font kept beyond those the frame being drawn uses.
    static constexpr std::size_t KeptSizes = 12;

    /// The text font at `pixels` (clamped to 1..1000); null when its file cannot be opened. Valid
    /// until the frame ends (EndFrame).
    TTF_Font* Text(int pixels, bool bold);
    /// The frame is drawn: sizes not used for a while are closed.
    void EndFrame() { text_.EndFrame(); }
    std::size_t OpenSizes() const { return text_.Size(); }
    /// The emoji font at its one bitmap size; null when there is none.
    TTF_Font* Emoji();
    /// The emoji drawn ahead from the emoji font; null when there are none for it.
    const EmojiStrikes* Strikes();
    const FontFiles& Files() const { return files_; }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using OwnedFont = std::unique_ptr<TTF_Font, FontCloser>;
    struct File {
        std::unique_ptr<engine::MappedFile> bytes;  ///< null until first opened
    };
    /// `path` at `pixels`, read from its mapping (from the file when it cannot be mapped).
    static TTF_Font* Open(const std::filesystem::path& path, File& file, int pixels);

    FontFiles files_;
    File regular_, bold_, emojiFile_;
    DrawCache<std::pair<int, bool>, OwnedFont> text_{KeptSizes, 240};
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    std::unique_ptr<EmojiStrikes> strikes_;
    bool strikesTried_ = false;
};

}  // namespace app
