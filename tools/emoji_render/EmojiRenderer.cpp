/*
 * Turns a sequence of code points into one square picture: HarfBuzz shapes the sequence into a
 * glyph, FreeType loads that glyph's colour bitmap, and the bitmap is shrunk, centred and
 * converted to plain RGBA. Open chooses the bitmap size and builds the shaper on the same face
 * that Render later loads from, so a glyph index from the shaper fits the face. Pixels stay
 * premultiplied from FreeType's bitmap through the resampling, and are divided by alpha just once,
 * when they are stored in the result.
 */
#include "EmojiRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Owns the three library handles. Open fills them in declaration order, and those not reached
// before a failure stay null, so the destructor can clean up a half-finished Open.
struct EmojiRenderer::Fonts {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;

    // The order is the reverse of creation: the shaper refers to the face, and the face lives
    // inside the library, which must go last.
    ~Fonts() {
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

/// Premultiplied colour, so that averaging never bleeds the colour of transparent pixels.
struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
};

/// Area-averaging resample of `src` (w × h) to `dw` × `dh`: each target pixel is the mean of the
/// source area it covers, fractional edges weighted by their coverage.
std::vector<Premultiplied> Resample(const std::vector<Premultiplied>& src, int w, int h, int dw, int dh) {
    std::vector<Premultiplied> out(static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh));
    const double sx = static_cast<double>(w) / dw;
    const double sy = static_cast<double>(h) / dh;
    for (int y = 0; y < dh; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < dw; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            Premultiplied sum;
            double area = 0;
            // Takes in each source row that the target row touches. Shrinking 3 rows to 2 gives sy
            // = 1.5, so target row 0 covers 0 to 1.5: source row 0 weighs 1 and row 1 weighs 0.5.
            // The min with h keeps a rounding error in y1 from reaching past the last row.
            for (int iy = static_cast<int>(y0); iy < std::min(h, static_cast<int>(std::ceil(y1))); ++iy) {
                const double wy = std::min<double>(iy + 1, y1) - std::max<double>(iy, y0);
                for (int ix = static_cast<int>(x0); ix < std::min(w, static_cast<int>(std::ceil(x1))); ++ix) {
                    const double wgt = wy * (std::min<double>(ix + 1, x1) - std::max<double>(ix, x0));
                    const Premultiplied& p = src[static_cast<std::size_t>(iy) * w + ix];
                    sum.r += p.r * wgt;
                    sum.g += p.g * wgt;
                    sum.b += p.b * wgt;
                    sum.a += p.a * wgt;
                    area += wgt;
                }
            }
            // Dividing by the summed weights, not by sx * sy, keeps the mean right even where the
            // edge was clipped.
            if (area > 0)
                out[static_cast<std::size_t>(y) * dw + x] = {sum.r / area, sum.g / area, sum.b / area, sum.a / area};
        }
    }
    return out;
}

// The clamp matters after dividing by alpha, where rounding in the source can push a colour
// slightly above 255.
std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

EmojiRenderer::EmojiRenderer(std::unique_ptr<Fonts> fonts) : fonts_(std::move(fonts)) {}
EmojiRenderer::~EmojiRenderer() = default;

std::unique_ptr<EmojiRenderer> EmojiRenderer::Open(const std::filesystem::path& font, std::string& error) {
    auto fonts = std::make_unique<Fonts>();
    if (FT_Init_FreeType(&fonts->library) != 0) {
        error = "cannot start the font engine";
        return nullptr;
    }
    if (FT_New_Face(fonts->library, font.c_str(), 0, &fonts->face) != 0) {
        error = "cannot open the font " + font.string();
        return nullptr;
    }
    if (!FT_HAS_COLOR(fonts->face) || fonts->face->num_fixed_sizes < 1) {
        error = "the font " + font.string() + " has no colour bitmaps";
        return nullptr;
    }
    // The largest strike: the font's pictures are drawn at their native size and only scaled down.
    int best = 0;
    for (int i = 1; i < fonts->face->num_fixed_sizes; ++i) {
        if (fonts->face->available_sizes[i].height > fonts->face->available_sizes[best].height) best = i;
    }
    // FreeType wants the index of the strike here, not its height in pixels.
    if (FT_Select_Size(fonts->face, best) != 0) {
        error = "cannot select the bitmap size of " + font.string();
        return nullptr;
    }
    // Must follow FT_Select_Size, because the HarfBuzz font takes its scale from the face's
    // current size. The shaper holds its own reference to the face.
    fonts->shaper = hb_ft_font_create_referenced(fonts->face);
    return std::unique_ptr<EmojiRenderer>(new EmojiRenderer(std::move(fonts)));
}

std::optional<engine::PngImage> EmojiRenderer::Render(std::span<const std::uint32_t> codes, int side,
                                                      std::string& error) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
    // Fills in direction, script and language from the text; shaping needs them set.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(fonts_->shaper, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    // After shaping, the codepoint field holds a glyph index, no longer a Unicode value. It is
    // copied out now because the array belongs to the buffer destroyed next.
    const unsigned int glyph = count == 1 ? glyphs[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    // Glyph 0 is the font's "missing" glyph, so a single glyph alone doesn't prove that the font
    // has the emoji.
    if (count != 1 || glyph == 0) {
        error =
            count == 1 ? "the font has no glyph for it" : "the font draws it as " + std::to_string(count) + " glyphs";
        return std::nullopt;
    }

    FT_Face face = fonts_->face;
    // The pixel format check turns away glyphs that exist only as outlines: those render as grey
    // coverage, without four bytes per pixel for the loop below to read.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0 ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        error = "the font has no colour bitmap for it";
        return std::nullopt;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w <= 0 || h <= 0) {
        error = "the glyph is empty";
        return std::nullopt;
    }
    std::vector<Premultiplied> src(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Rows are pitch bytes apart, which need not equal w * 4.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = row + static_cast<std::ptrdiff_t>(x) * 4;  // premultiplied B, G, R, A
            src[static_cast<std::size_t>(y) * w + x] = {double(p[2]), double(p[1]), double(p[0]), double(p[3])};
        }
    }

    // A 136 × 128 bitmap with side 128 gives scale 0.941, so dw = 128 and dh = 120, and the
    // picture starts at top = 4. The lower limit of 1 keeps a very thin glyph from rounding away
    // to nothing.
    const double scale = std::min(1.0, static_cast<double>(side) / std::max(w, h));
    const int dw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int dh = std::max(1, static_cast<int>(std::lround(h * scale)));
    const auto scaled = (dw == w && dh == h) ? src : Resample(src, w, h, dw, dh);

    engine::PngImage image;
    image.width = side;
    image.height = side;
    image.pixels.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), engine::Color32{});
    const int left = (side - dw) / 2, top = (side - dh) / 2;
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            const Premultiplied& p = scaled[static_cast<std::size_t>(y) * dw + x];
            // Fully transparent pixels keep the default colour, which also avoids dividing by
            // zero.
            if (p.a <= 0) continue;
            // Undoes the premultiplication: red 64 at alpha 128 becomes 64 * 255 / 128 = 127.5,
            // stored as 128.
            const double un = 255.0 / p.a;
            image.pixels[static_cast<std::size_t>(top + y) * side + (left + x)] =
                engine::Color32{Channel(p.r * un), Channel(p.g * un), Channel(p.b * un), Channel(p.a)};
        }
    }
    return image;
}
