#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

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

/// The game's fonts. Sizes are exact pixels of the frame being drawn, so text stays sharp at any
/// window size. Each text font file is opened once and set to the size asked for: opening a face
/// for every size a label is fitted through cost far more than measuring the text. Each file is
/// mapped into memory once, so the emoji font's 10 MB are paged in only where they are read.
class FontCache {
public:
    explicit FontCache(FontFiles files) : files_(std::move(files)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The text font at `pixels` (clamped to 1..1000); null when its file cannot be opened. It is
    /// at that size until the same weight is asked for at another.
    TTF_Font* Text(int pixels, bool bold);
    /// The emoji font at its one bitmap size; null when there is none.
    TTF_Font* Emoji();
    /// The emoji drawn ahead from the emoji font; null when there are none for it.
    const EmojiStrikes* Strikes();
    /// Lets go of the emoji pictures at the font's size that were read or drawn (the font's glyphs,
    /// the pages of the emoji drawn ahead): each is a big colour bitmap, and the runs made from them
    /// are kept scaled to their text heights by those who drew them.
    void ForgetEmojiGlyphs();
    const FontFiles& Files() const { return files_; }

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    using OwnedFont = std::unique_ptr<TTF_Font, FontCloser>;
    struct File {
        std::unique_ptr<engine::MappedFile> bytes;  ///< null until first opened
    };
    /// A text font, open at one size at a time.
    struct Sized {
        File file;
        OwnedFont font;
        int pixels = 0;
    };
    /// `path` at `pixels`, read from its mapping (from the file when it cannot be mapped).
    static TTF_Font* Open(const std::filesystem::path& path, File& file, int pixels);

    FontFiles files_;
    Sized regular_, bold_;
    File emojiFile_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
    std::unique_ptr<EmojiStrikes> strikes_;
    bool strikesTried_ = false;
};

}  // namespace app
