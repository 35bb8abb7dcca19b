/*
 * Turns UTF-8 labels into textures, mixing a text font with colour emoji. Render looks a label up
 * in its cache and otherwise has Lines break it, RenderBlock stack the lines and RenderLine join
 * the runs of each line, with emoji taken from a cache of their own. Fit runs the same line
 * breaking and measuring without drawing, to choose a style that Render can then be given.
 * Measuring and drawing both go through SplitRuns, so they agree on which font each character
 * uses. EndFrame closes the frame for the caches and belongs after the frame's drawing.
 */
#include "app/TextRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace app {

namespace {

/// The least size a label too long for its box is drawn at.
constexpr int FloorPixels = 8;

/// Emoji of the basic plane that show as pictures even without a variation selector.
constexpr std::array<char32_t, 42> PictureByDefault = {
    0x231A, 0x231B, 0x23F0, 0x23F3, 0x2614, 0x2615, 0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4,
    0x26C5, 0x26CE, 0x26D4, 0x26EA, 0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B, 0x2728, 0x274C,
    0x274E, 0x2753, 0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0, 0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55};

/// Code points that belong to the emoji before them: joiners, selectors, skin tones, keycaps, tags.
bool JoinsPrevious(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Below U+1F000 a character needs a reason to be a picture: U+2764 is not in the table, so it asks
// for one only when U+FE0F follows.
bool WantsPicture(char32_t c, char32_t next) {
    return c >= 0x1F000 || next == 0xFE0F || std::ranges::find(PictureByDefault, c) != PictureByDefault.end();
}

/// Decodes UTF-8, keeping each code point's bytes; a malformed byte becomes U+FFFD.
struct CodePoint {
    char32_t value;
    // Kept as they came, so that SplitRuns can rebuild its runs without encoding again.
    std::string bytes;
};
std::vector<CodePoint> Decode(const std::string& text) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length. A continuation byte (10xxxxxx) in this
        // place matches none of the patterns and gets 0, which is malformed.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        // Masks off the length bits; each following byte then adds six more. For E2 82 AC: 0x2,
        // then 0x82, then 0x20AC.
        char32_t value = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back({0xFFFD, "\xEF\xBF\xBD"});
            // Steps over one byte only, so a good character right after a broken sequence is still
            // found.
            ++i;
            continue;
        }
        out.push_back({value, text.substr(i, static_cast<std::size_t>(length))});
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Begins with one empty paragraph, so the result is never empty: "" gives one line, and "a\r\nb\n"
// gives "a", "b" and "".
std::vector<std::string> SplitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs(1);
    for (const char c : text) {
        if (c == '\n') {
            paragraphs.emplace_back();
        } else if (c != '\r') {
            paragraphs.back() += c;
        }
    }
    return paragraphs;
}

}  // namespace

// Labels that agree in all of these share one texture, and Fit builds its key on them too. A new
// style field that changes the picture or the layout has to be added here, or stale results come
// back.
TextRenderer::LabelKey TextRenderer::KeyOf(const std::string& text, const TextStyle& style) {
    return {text,          style.pixels,  style.bold,   style.wrapWidth, static_cast<int>(style.align),
            style.color.r, style.color.g, style.color.b};
}

bool TextRenderer::EmojiHas(char32_t c) {
    // When strikes are present they answer alone; the emoji font is asked only without them.
    if (const EmojiStrikes* strikes = fonts_.Strikes()) return strikes->Provides(c);
    TTF_Font* emoji = fonts_.Emoji();
    return emoji && TTF_GlyphIsProvided32(emoji, static_cast<Uint32>(c));
}

std::vector<TextRenderer::Run> TextRenderer::Runs(const std::string& text, TTF_Font* font) {
    return SplitRuns(text, font, [this](char32_t c) { return EmojiHas(c); });
}

// Cuts text into the longest stretches that one font can draw. A thumbs-up with a skin tone
// between "Hi " and "!" gives three runs: text, emoji, text. Neighbouring emoji share a run, which
// keeps joined sequences whole for the font to shape. `emojiHas` is passed in, so the splitting
// does not depend on the renderer's own fonts.
std::vector<TextRenderer::Run> TextRenderer::SplitRuns(const std::string& text, TTF_Font* font,
                                                       const std::function<bool(char32_t)>& emojiHas) {
    const auto points = Decode(text);
    std::vector<Run> runs;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i].value;
        const char32_t next = i + 1 < points.size() ? points[i + 1].value : 0;
        bool asEmoji = false;
        if (JoinsPrevious(c) && !runs.empty()) {
            // A joiner stays with what came before it; cutting a sequence here would draw its
            // parts as separate emoji.
            asEmoji = runs.back().emoji;
        } else if (emojiHas(c)) {
            // Being in the emoji font is not enough, as such fonts may hold plain digits too. The
            // character must ask for a picture or be missing from the text font.
            asEmoji = WantsPicture(c, next) || !TTF_GlyphIsProvided32(font, c);
        }
        // Selectors and joiners have no glyph of their own in the text font.
        if (!asEmoji && JoinsPrevious(c)) continue;
        if (runs.empty() || runs.back().emoji != asEmoji) runs.push_back({"", asEmoji});
        runs.back().utf8 += points[i].bytes;
    }
    return runs;
}

float TextRenderer::EmojiScale(TTF_Font* font) {
    const EmojiStrikes* strikes = fonts_.Strikes();
    TTF_Font* emoji = strikes ? nullptr : fonts_.Emoji();
    // The height of the unscaled emoji, from whichever source is in use. With a text height of 40
    // and a strike height of 120 the scale is 1.05 * 40 / 120 = 0.35; with no emoji source it is
    // 1, which avoids dividing by zero.
    const int strike = strikes ? strikes->FontHeight() : emoji ? TTF_FontHeight(emoji) : 0;
    return strike > 0 ? 1.05f * static_cast<float>(TTF_FontHeight(font)) / static_cast<float>(strike) : 1.0f;
}

int TextRenderer::EmojiWidth(const std::string& utf8, TTF_Font* font) {
    // The cache holds widths at the emoji's own size, so one entry serves every text size and the
    // scale is applied on the way out: 136 at 0.35 becomes 48.
    auto it = emojiWidths_.find(utf8);
    if (it == emojiWidths_.end()) {
        const EmojiStrikes* strikes = fonts_.Strikes();
        const EmojiStrikes::Strike* strike = strikes ? strikes->Find(utf8) : nullptr;
        int w = strike ? strike->width : 0;
        if (!strike) TTF_SizeUTF8(fonts_.Emoji(), utf8.c_str(), &w, nullptr);
        it = emojiWidths_.emplace(utf8, w).first;
    }
    return static_cast<int>(std::lround(static_cast<float>(it->second) * EmojiScale(font)));
}

const TextRenderer::EmojiRun& TextRenderer::Emoji(const std::string& utf8, TTF_Font* font) {
    // The scaled picture depends on the font only through its height, so fonts of equal height
    // share an entry.
    auto key = std::make_pair(utf8, TTF_FontHeight(font));
    if (const EmojiRun* kept = emoji_.Find(key)) return *kept;
    const EmojiStrikes* strikes = fonts_.Strikes();
    const EmojiStrikes::Strike* ahead = strikes ? strikes->Find(utf8) : nullptr;
    EmojiStrikes::Drawn drawn;
    if (!ahead) drawn = EmojiStrikes::Draw(fonts_.Emoji(), utf8);
    // Tells EndFrame that full-size glyphs may now be held in memory and can be dropped. A cache
    // hit returns earlier and leaves the flag alone.
    emojiDrawn_ = true;
    const EmojiStrikes::Strike strike = ahead ? *ahead : drawn.View();
    EmojiRun run;
    if (strike.pixels) {
        // The bitmaps are large: scale them once, filtered, to the line's height.
        const float scale = EmojiScale(font);
        const auto scaledSize = [scale](int size) {
            // A very small scale must not round to 0, as a surface needs at least one pixel each
            // way.
            return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
        };
        // Only read: the stretch takes a surface that is not const.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(strike.pixels), strike.pictureWidth, strike.pictureHeight, 32,
            strike.pictureWidth * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, scaledSize(strike.pictureWidth),
                                                             scaledSize(strike.pictureHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        if (source && scaled && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0)
            run.scaled.reset(std::exchange(scaled, nullptr));
        // SDL_FreeSurface ignores null, so this covers each outcome: after success `scaled` was
        // handed to the run and is null here, after a failure it is freed. The source surface only
        // borrows its pixels, which stay with their owner.
        SDL_FreeSurface(source);
        SDL_FreeSurface(scaled);
    }
    const std::size_t bytes =
        run.scaled ? static_cast<std::size_t>(run.scaled->pitch) * static_cast<std::size_t>(run.scaled->h) : 0;
    // A run without a picture is stored as well, at 0 bytes, so an emoji that cannot be drawn is
    // not tried again while its entry lasts. The cache owns the surface, and callers only borrow
    // it.
    return emoji_.Add(key, std::move(run), bytes);
}

// Adds up the runs as RenderLine lays them side by side; a change to how runs are placed there has
// to be made here too, or Fit will judge by the wrong widths.
int TextRenderer::Width(const std::string& line, TTF_Font* font) {
    int total = 0;
    for (const Run& run : Runs(line, font)) {
        if (run.emoji) {
            total += EmojiWidth(run.utf8, font);
            continue;
        }
        int w = 0;
        TTF_SizeUTF8(font, run.utf8.c_str(), &w, nullptr);
        total += w;
    }
    return total;
}

// Gives at least one line whenever the font exists, even for empty text; an empty result means
// there is no font. Line breaks in the text are kept, and wrapping happens within each paragraph.
std::vector<std::string> TextRenderer::Lines(const std::string& text, const TextStyle& style) {
    TTF_Font* font = fonts_.Text(style.pixels, style.bold);
    if (!font) return {};
    std::vector<std::string> lines;
    for (const std::string& paragraph : SplitParagraphs(text)) {
        if (style.wrapWidth <= 0) {
            lines.push_back(paragraph);
            continue;
        }
        // Greedy: as many words as fit; a word wider than the line keeps a line of its own.
        std::string line;
        std::size_t start = 0;
        // `<=` lets an empty paragraph through once, so that it still yields a blank line. It also
        // gives a trailing space its turn, as an empty last word.
        while (start <= paragraph.size()) {
            const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
            const std::string word = paragraph.substr(start, end - start);
            const std::string candidate = line.empty() ? word : line + " " + word;
            // If "aa bb" fits and "aa bb cc" does not, "aa bb" is stored and "cc" starts the next
            // line. The check for an empty line keeps an overlong first word from storing a blank
            // line before it.
            if (!line.empty() && Width(candidate, font) > style.wrapWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            start = end + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

bool TextRenderer::Fits(const std::string& text, const TextStyle& style, int width, int height, int maxLines) {
    TTF_Font* font = fonts_.Text(style.pixels, style.bold);
    if (!font) return false;
    const std::vector<std::string> lines = Lines(text, style);
    if (lines.empty() || (maxLines > 0 && static_cast<int>(lines.size()) > maxLines)) return false;
    const int blockHeight = TTF_FontHeight(font) + TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1);
    if (blockHeight > height) return false;
    // Needed even for wrapped text, because a single word can be wider than the wrap width.
    return std::ranges::all_of(lines, [&](const std::string& line) { return Width(line, font) <= width; });
}

TextStyle TextRenderer::Fit(const std::string& text, const TextStyle& style, int width, int height, int minPixels,
                            int maxLines) {
    // The box and the limits are part of the key, since the same label can need another size in
    // another box.
    FitKey key{KeyOf(text, style), width, height, minPixels, maxLines};
    if (const TextStyle* kept = fits_.Find(key)) return *kept;
    const TextStyle fitted = FitUncached(text, style, width, height, minPixels, maxLines);
    fits_.Add(key, fitted, 2 * text.size() + 160);  // the text in the key and the map's own
    return fitted;
}

// Tries the mildest change first: the style as given, then a smaller size, then wrapping over
// several lines, then sizes below the minimum. The result never has more pixels than the style
// asked for.
TextStyle TextRenderer::FitUncached(const std::string& text, const TextStyle& style, int width, int height,
                                    int minPixels, int maxLines) {
    if (text.empty() || Fits(text, style, width, height, 0)) return style;
    // A minimum above the style's own size is lowered to it, so 30 for a 24 pixel label becomes
    // 24. The style's size must be at least 1, as clamp needs its bounds in order.
    const int smallest = std::clamp(minPixels, 1, style.pixels);
    // The largest size in [from, to) at which `layout` fits, found by halving (a smaller size
    // never lays out wider); none when even `from` does not.
    const auto largest = [&](TextStyle layout, int from, int to, int lineLimit) -> std::optional<TextStyle> {
        layout.pixels = from;
        if (!Fits(text, layout, width, height, lineLimit)) return std::nullopt;
        int fits = from;
        int tooBig = to;
        // `fits` is a size that was seen to fit, and the answer lies below `tooBig`. From 10 to 24
        // with 18 the largest that fits, it tries 17, 20, 18 and 19, and stops at 18. `to` itself
        // is not tried.
        while (tooBig - fits > 1) {
            layout.pixels = fits + (tooBig - fits) / 2;
            (Fits(text, layout, width, height, lineLimit) ? fits : tooBig) = layout.pixels;
        }
        layout.pixels = fits;
        return layout;
    };
    if (const auto shrunk = largest(style, smallest, style.pixels, 0)) return *shrunk;
    TextStyle wrapped = style;
    int lineLimit = 0;
    // Only a label without a wrap width of its own is broken here, at the width of the box. One
    // that already wraps is held by the height alone, so its line limit stays 0.
    if (style.wrapWidth <= 0 && maxLines > 1) {
        wrapped.wrapWidth = width;
        lineLimit = maxLines;
        if (const auto broken = largest(wrapped, smallest, style.pixels, lineLimit)) return *broken;
    }
    // Still too long: smaller than the label's least size rather than over its neighbours.
    if (const auto tiny = largest(wrapped, std::min(FloorPixels, smallest), smallest, lineLimit)) return *tiny;
    // Nothing fitted, so the text may run over its box at this size. A smaller minimum is
    // respected: with minPixels 6 this is 6, not 8.
    wrapped.pixels = std::min(FloorPixels, smallest);
    return wrapped;
}

// The caller owns the returned surface, which is null if it could not be made. Runs that fail to
// render are left out and take no width.
SDL_Surface* TextRenderer::RenderLine(const std::string& line, TTF_Font* font, SDL_Color color) {
    int width = 0;
    const int height = TTF_FontHeight(font);
    // Emoji runs are shared with other labels: they are copied here and stay in their cache.
    std::vector<std::pair<SDL_Surface*, bool>> parts;
    for (const Run& run : Runs(line, font)) {
        SDL_Surface* part =
            run.emoji ? Emoji(run.utf8, font).scaled.get() : TTF_RenderUTF8_Blended(font, run.utf8.c_str(), color);
        if (!part) continue;
        width += part->w;
        // The flag records who frees the part: text was rendered just for this line, while emoji
        // surfaces belong to the cache and must survive.
        parts.emplace_back(part, !run.emoji);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32, SDL_PIXELFORMAT_ARGB8888);
    int x = 0;
    for (const auto& [part, owned] : parts) {
        if (surface) {
            // Parts sit side by side, so they are copied, not blended onto the clear line.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            // Centres each part on the line. An emoji 42 high on a line of 40 starts at -1, and
            // the blit clips one row at the top and one at the bottom.
            SDL_Rect to{x, (height - part->h) / 2, part->w, part->h};
            SDL_BlitSurface(part, nullptr, surface, &to);
        }
        x += part->w;
        // Outside the surface check, so text parts are freed even when the line's surface could
        // not be made.
        if (owned) SDL_FreeSurface(part);
    }
    return surface;
}

// Needs at least one line, which Lines provides for any font that exists. It frees the line
// surfaces itself and leaves the block to the caller.
SDL_Surface* TextRenderer::RenderBlock(const std::vector<std::string>& lines, TTF_Font* font, const TextStyle& style) {
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const std::string& line : lines) {
        SDL_Surface* surface = line.empty() ? nullptr : RenderLine(line, font, style.color);
        if (surface) width = std::max(width, surface->w);
        // Blank and failed lines go in as null, so that an index in this list is still the line's
        // row.
        rendered.push_back(surface);
    }
    const int skip = TTF_FontLineSkip(font);
    const int height = TTF_FontHeight(font) + skip * static_cast<int>(lines.size() - 1);
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* line = rendered[i];
        if (!line) continue;
        if (block) {
            // Lines align within the widest line, not within the label's box. With a block 100
            // wide and a line of 60, x is 0 for left, 40 for right and 20 for centre.
            const int free = width - line->w;
            const int x = style.align == TextStyle::Align::Left    ? 0
                          : style.align == TextStyle::Align::Right ? free
                                                                   : free / 2;
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_Rect to{x, skip * static_cast<int>(i), line->w, line->h};
            SDL_BlitSurface(line, nullptr, block, &to);
        }
        SDL_FreeSurface(line);
    }
    return block;
}

// The result belongs to the label cache and must not be freed by the caller. Null means empty
// text, a missing font or a failed surface or texture; failures are not cached, so the next call
// tries again.
const TextRenderer::Rendered* TextRenderer::Render(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    LabelKey key = KeyOf(text, style);
    if (const Label* kept = labels_.Find(key)) return &kept->rendered;
    TTF_Font* font = fonts_.Text(style.pixels, style.bold);
    if (!font) return nullptr;
    SDL_Surface* block = RenderBlock(Lines(text, style), font, style);
    if (!block) return nullptr;
    SdlTexture texture(SDL_CreateTextureFromSurface(renderer_, block));
    // Takes the raw pointer while `texture` still owns it. Moving the handle into the cache later
    // does not change the address, so the copy in `rendered` stays valid as long as the entry
    // does.
    Rendered rendered{{texture.get(), serials_.Next(), false}, block->w, block->h};
    SDL_FreeSurface(block);
    if (!rendered.pixels.texture) return nullptr;
    SDL_SetTextureBlendMode(rendered.pixels.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(rendered.pixels.texture, SDL_ScaleModeLinear);
    // Four bytes a pixel: a label of 200 x 50 counts as 40,000 bytes in the cache.
    const std::size_t bytes = static_cast<std::size_t>(rendered.width) * static_cast<std::size_t>(rendered.height) * 4;
    return &labels_.Add(key, Label{std::move(texture), rendered}, bytes).rendered;
}

void TextRenderer::EndFrame() {
    // An emoji at the font's own size is a colour bitmap of some 70 KB, which the font keeps once
    // drawn and the file of emoji drawn ahead holds in memory once read; the runs made from them are
    // kept here, scaled, so those go once the frame is drawn. Within a frame, an emoji on several
    // labels is still decoded once.
    if (std::exchange(emojiDrawn_, false)) fonts_.ForgetEmojiGlyphs();
    // Entries may be freed from here on, so pointers from Render and surfaces from Emoji should
    // not be carried over into the next frame; ask again instead.
    labels_.EndFrame();
    fits_.EndFrame();
    emoji_.EndFrame();
}

}  // namespace app
