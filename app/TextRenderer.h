#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/DrawCache.h"
#include "app/DrawList.h"
#include "app/FontCache.h"
#include "app/SdlTexture.h"

namespace app {

/// What a label looks like once laid out, in pixels of the frame.
struct TextStyle {
    int pixels = 36;
    bool bold = false;
    int wrapWidth = 0;  ///< 0: one line per line of the text
    enum class Align { Left, Center, Right } align = Align::Center;
    SDL_Color color{255, 255, 255, 255};  ///< alpha is applied when drawing, not here

    friend bool operator==(const TextStyle& a, const TextStyle& b) {
        return a.pixels == b.pixels && a.bold == b.bold && a.wrapWidth == b.wrapWidth && a.align == b.align &&
               a.color.r == b.color.r && a.color.g == b.color.g && a.color.b == b.color.b;
    }
};

/// Lays out labels (lines broken at spaces to fit a width, each line aligned) and draws them into
/// textures: text in the text font, and emoji, or anything the text font lacks, in the emoji font,
/// scaled once with filtering to the text's height. Textures are kept while labels use them, within
/// a budget of bytes.
class TextRenderer {
public:
    /// Labels, sizes and emoji not drawn for this many frames are let go.
    static constexpr std::uint64_t KeepFrames = 120;

    struct Rendered {
        TexturePixels pixels;
        int width = 0;
        int height = 0;
    };

    /// Bytes of label textures kept beyond those the frame being drawn uses.
    static constexpr std::size_t LabelBudgetBytes = std::size_t{1} << 20;
    /// Bytes of emoji drawn at a text height kept beyond those the frame uses.
    static constexpr std::size_t EmojiBudgetBytes = std::size_t{512} << 10;

    TextRenderer(SDL_Renderer* renderer, FontCache& fonts, TextureSerials& serials)
        : renderer_(renderer), fonts_(fonts), serials_(serials) {}
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// The label's texture; null for an empty text or when no font can draw it.
    const Rendered* Render(const std::string& text, const TextStyle& style);
    /// Lines of `text` as they would be laid out (for tests and measuring).
    std::vector<std::string> Lines(const std::string& text, const TextStyle& style);
    /// The style that lets `text` fit a box of `width` x `height` pixels: `style` itself when it
    /// fits; otherwise the largest size down to `minPixels` on the label's own lines; otherwise,
    /// for a label of one line, the largest size down to `minPixels` broken into at most
    /// `maxLines` lines at the box's width. When nothing fits, the smallest of these. Kept while
    /// labels ask for it.
    TextStyle Fit(const std::string& text, const TextStyle& style, int width, int height, int minPixels, int maxLines);
    /// Frees the textures of labels not drawn for a while.
    void EndFrame();
    std::size_t Size() const { return labels_.Size(); }
    /// Bytes of the label textures held.
    std::size_t LabelBytes() const { return labels_.Used(); }
    /// Bytes of the emoji drawn at text heights held.
    std::size_t EmojiBytes() const { return emoji_.Used(); }

    /// A piece of a line drawn by one font.
    struct Run {
        std::string utf8;
        bool emoji = false;
    };
    /// `text` cut into runs of text and runs of emoji. A code point goes to the emoji font when
    /// that font has it (`emojiHas`) and it shows as a picture by default, asks for one, or is
    /// missing from `font`; joiners, selectors and skin tones stay with the run before them.
    static std::vector<Run> SplitRuns(const std::string& text, TTF_Font* font,
                                      const std::function<bool(char32_t)>& emojiHas);

private:
    struct Label {
        SdlTexture texture;
        Rendered rendered;  ///< over `texture`
    };
    /// The text and what of its style changes the texture (not its alpha, applied when drawing).
    using LabelKey = std::tuple<std::string, int, bool, int, int, std::uint8_t, std::uint8_t, std::uint8_t>;
    /// The label's key, then the box, least size and most lines it was fitted to.
    using FitKey = std::tuple<LabelKey, int, int, int, int>;
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    /// An emoji run drawn and scaled to a text height: the emoji font's big bitmaps cost far more
    /// to decode and scale than text, and the same few emoji show on many labels.
    struct EmojiRun {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> scaled;  ///< null when the emoji font cannot draw the run
    };

    static LabelKey KeyOf(const std::string& text, const TextStyle& style);

    std::vector<Run> Runs(const std::string& text, TTF_Font* font);
    /// Whether the emoji font has `c`: from the emoji drawn ahead when there are some, so that
    /// labels made of them never open the font.
    bool EmojiHas(char32_t c);
    /// Whether `text` laid out in `style` fits `width` x `height` in at most `maxLines` lines (0: any).
    bool Fits(const std::string& text, const TextStyle& style, int width, int height, int maxLines);
    TextStyle FitUncached(const std::string& text, const TextStyle& style, int width, int height, int minPixels,
                          int maxLines);
    int Width(const std::string& line, TTF_Font* font);
    float EmojiScale(TTF_Font* font);
    /// How wide the run of emoji is drawn at the height of `font`: measured once at the emoji
    /// font's own size and scaled, so fitting a label through many sizes draws no emoji.
    int EmojiWidth(const std::string& utf8, TTF_Font* font);
    /// The run of emoji drawn at the height of `font`, made once and shared by every label: scaled
    /// from the run drawn ahead, or else from the emoji font.
    const EmojiRun& Emoji(const std::string& utf8, TTF_Font* font);
    SDL_Surface* RenderLine(const std::string& line, TTF_Font* font, SDL_Color color);
    SDL_Surface* RenderBlock(const std::vector<std::string>& lines, TTF_Font* font, const TextStyle& style);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    TextureSerials& serials_;
    DrawCache<LabelKey, Label> labels_{LabelBudgetBytes, KeepFrames};
    DrawCache<std::pair<std::string, int>, EmojiRun> emoji_{EmojiBudgetBytes, KeepFrames};  ///< by run and text height
    std::unordered_map<std::string, int> emojiWidths_;  ///< by run, at the emoji font's size
    bool emojiDrawn_ = false;  ///< this frame scaled emoji from the font's size (see EndFrame)
    /// Sizes found for labels: small, counted by their texts' bytes.
    DrawCache<FitKey, TextStyle> fits_{std::size_t{256} << 10, KeepFrames};
};

}  // namespace app
