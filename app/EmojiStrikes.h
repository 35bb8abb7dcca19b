#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/MappedFile.h"

namespace app {

/// The interface's emoji drawn ahead of time by the colour emoji font, at the font's own size,
/// exactly as the game draws them, with what the font covers and its height. Drawing a run
/// means decoding the font's large bitmaps and shaping with its tables; a game that finds its
/// labels' runs here never opens the font. Built by tools/interface_emoji into the assets and
/// read in place from the file. Runs missing from it (a player's name, a downloaded text) are
/// drawn by the font as before.
class EmojiStrikes {
public:
    /// A run of emoji at the font's size.
    struct Strike {
        int width = 0;          ///< as the font measures the run
        int pictureWidth = 0;   ///< 0 when the font draws no picture for it
        int pictureHeight = 0;
        const std::uint32_t* pixels = nullptr;  ///< ARGB8888, rows of `pictureWidth`
    };
    /// A run drawn by the font, to be kept or written.
    struct Drawn {
        std::string utf8;
        int width = 0;
        int pictureWidth = 0;
        int pictureHeight = 0;
        std::vector<std::uint32_t> pixels;

        Strike View() const { return {width, pictureWidth, pictureHeight, pixels.empty() ? nullptr : pixels.data()}; }
    };
    /// Code points first..last, both included.
    using Range = std::pair<char32_t, char32_t>;

    /// `utf8` drawn in white by `emoji` and measured by it: the one way the game draws a run.
    static Drawn Draw(TTF_Font* emoji, const std::string& utf8);
    /// What `emoji` covers, as ranges of code points.
    static std::vector<Range> Coverage(TTF_Font* emoji);
    /// The file's bytes: drawn from a font file of `fontBytes` bytes whose height is `fontHeight`.
    static std::vector<std::uint8_t> Encode(std::uint64_t fontBytes, int fontHeight, const std::vector<Range>& covered,
                                            const std::vector<Drawn>& runs);
    /// The runs of `file`; null when it is missing or damaged, or was drawn from a font file of
    /// another size than `fontBytes` (another font or version: its pictures could differ).
    static std::unique_ptr<EmojiStrikes> Load(const std::filesystem::path& file, std::uint64_t fontBytes);

    EmojiStrikes(const EmojiStrikes&) = delete;
    EmojiStrikes& operator=(const EmojiStrikes&) = delete;

    /// Whether `c` is in one of `covered`, sorted ranges apart from each other.
    static bool Covers(const std::vector<Range>& covered, char32_t c);
    /// Whether the font has a glyph for `c`.
    bool Provides(char32_t c) const { return Covers(covered_, c); }
    /// The font's height at its size.
    int FontHeight() const { return fontHeight_; }
    /// The run drawn ahead; null when it was not.
    const Strike* Find(const std::string& utf8) const;
    /// The pictures read so far are done with (they have been scaled and kept by those who drew
    /// them): the pages of the file they were read from are given back until read again.
    void Release() const { file_->Release(); }
    std::size_t Size() const { return runs_.size(); }

private:
    explicit EmojiStrikes(std::unique_ptr<engine::MappedFile> file) : file_(std::move(file)) {}
    /// Reads the mapped bytes; false when they are not a whole file of this kind.
    bool Parse(std::uint64_t fontBytes);

    std::unique_ptr<engine::MappedFile> file_;
    int fontHeight_ = 0;
    std::vector<Range> covered_;
    std::unordered_map<std::string, Strike> runs_;
};

}  // namespace app
