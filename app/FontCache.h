#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/MappedFile.h"

namespace app {

/// The font files of the game: one text font (regular and bold) and the colour emoji font that
/// draws what the text font lacks.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;
    std::filesystem::path emoji;  ///< empty when not installed: emoji then show as the text font has them

    /// The Debian fonts (fonts-dejavu-core, fonts-noto-color-emoji); a text font that is missing
    /// leaves its path empty.
    static FontFiles FindInstalled();
};

/// Opened fonts by pixel size. Sizes are exact pixels of the frame being drawn, so text stays
/// sharp at any window size. Each file is mapped into memory once and every size reads it
/// there, so opening another size reads nothing from the disk.
class FontCache {
public:
    explicit FontCache(FontFiles files) : files_(std::move(files)) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The text font at `pixels` (clamped to 1..1000); null when its file cannot be opened.
    TTF_Font* Text(int pixels, bool bold);
    /// The emoji font at its one bitmap size; null when there is none.
    TTF_Font* Emoji();
    const FontFiles& Files() const { return files_; }

private:
    struct File {
        std::unique_ptr<engine::MappedFile> bytes;  ///< null until first opened
    };
    /// `path` at `pixels`, read from its mapping (from the file when it cannot be mapped).
    static TTF_Font* Open(const std::filesystem::path& path, File& file, int pixels);

    FontFiles files_;
    File regular_, bold_, emojiFile_;
    std::map<std::pair<int, bool>, TTF_Font*> text_;
    TTF_Font* emoji_ = nullptr;
    bool emojiTried_ = false;
};

}  // namespace app
