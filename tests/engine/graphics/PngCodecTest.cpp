/*
 * Tests PngCodec in both directions: files that PngFixture builds byte by byte are decoded and
 * compared pixel by pixel, and pictures the codec encodes are decoded again. A colour case pairs
 * the samples written into a file with a function giving the colour expected at each position, so
 * one loop can check them all. Broken files are cut or altered from a small valid picture, joined
 * from separate chunks, or hold no PNG at all. A refusal shows as an empty result plus one log
 * line, so the log is cleared before each such attempt.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/PngCodec.h"
#include "tests/engine/graphics/PngFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Color32;
using engine::PngCodec;
using testing_support::Append;
using testing_support::PngFixture;
using Bytes = std::vector<std::uint8_t>;

class PngCodecTest : public testing_support::WorldTest {
protected:
    /// Decodes and checks the refusal wrote exactly one line naming the picture.
    void ExpectRefused(const Bytes& bytes, const std::string& reason = "") {
        // Earlier attempts in the same test leave lines behind, and the count of one must cover
        // this attempt alone.
        Log().Clear();
        EXPECT_FALSE(PngCodec::Decode(bytes, "test.png").has_value());
        const auto entries = Log().Entries();
        // A wrong count must stop the helper here, because entries[0] would read past an empty
        // list. ASSERT leaves only the helper, so the calling test goes on to its next case.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].category, "resources");
        EXPECT_TRUE(entries[0].message.starts_with("Cannot decode picture test.png: ")) << entries[0].message;
        EXPECT_NE(entries[0].message.find(reason), std::string::npos) << entries[0].message;
    }
};

Color32 Grey(int v, int alpha = 255) {
    const auto g = static_cast<std::uint8_t>(v);
    return {g, g, g, static_cast<std::uint8_t>(alpha)};
}

/// Palette entry i of the palette fixtures.
Color32 Entry(int i) {
    // Red and green stay in range up to entry 63, the last one used, and red alone tells the
    // entries apart. Only blue wraps: entry 63 is 252, 3 and 2331 % 256 = 27.
    return {static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(255 - i * 4),
            static_cast<std::uint8_t>((i * 37) % 256), 255};
}

Bytes PaletteOf(int entries) {
    Bytes palette;
    for (int i = 0; i < entries; ++i) Append(palette, Bytes{Entry(i).r, Entry(i).g, Entry(i).b});
    return palette;
}

/// A pixel index that differs for every pixel of the fixtures (at most 8 x 8).
int K(int x, int y) { return x + 8 * y; }

// One file to decode and the colour its pixels must come out as; expected takes only a position,
// so a case can be shrunk without changing it.
struct ColorCase {
    std::string name;
    PngFixture::Picture picture;
    std::function<Color32(int x, int y)> expected;
};

PngFixture::Picture Picture(PngFixture::ColorType type, int depth, PngFixture::Samples samples, int width = 8,
                            int height = 8) {
    PngFixture::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = type;
    picture.bitDepth = depth;
    picture.samples = std::move(samples);
    return picture;
}

/// A picture whose samples store `color` in the channels of `type` at `depth` bits (grey types store
/// the red channel); `color` must only use values that depth can hold exactly.
ColorCase Stored(std::string name, PngFixture::ColorType type, int depth, std::function<Color32(int, int)> color) {
    // Captures by copy, since the function is kept in the picture and runs when the file is
    // written, after Stored has returned. That also leaves color free to be moved into expected
    // below.
    auto samples = [=](int x, int y) {
        const Color32 c = color(x, y);
        // Scales a byte to the range of the depth: 170 at 2 bits is 170 * 3 / 255 = 2, and 5 at 16
        // bits is 5 * 257 = 0x0505. A value the depth cannot hold would be rounded down here and
        // no longer match the expected colour.
        auto s = [&](std::uint8_t v) { return static_cast<std::uint16_t>(v * ((1 << depth) - 1) / 255); };
        switch (type) {
            case PngFixture::Grey:
                return std::vector{s(c.r)};
            case PngFixture::GreyAlpha:
                return std::vector{s(c.r), s(c.a)};
            case PngFixture::Rgb:
                return std::vector{s(c.r), s(c.g), s(c.b)};
            default:
                return std::vector{s(c.r), s(c.g), s(c.b), s(c.a)};
        }
    };
    return {std::move(name), Picture(type, depth, samples), std::move(color)};
}

/// A palette picture showing entry K(x, y) % entries at each pixel, with the alphas of `transparency`.
ColorCase Paletted(std::string name, int depth, int entries, std::vector<std::uint8_t> transparency = {}) {
    // The sample is the index itself, so entries must not exceed 1 << depth: 16 entries fill 4
    // bits. The second function computes the same index again to find the colour.
    ColorCase c{std::move(name),
                Picture(PngFixture::Palette, depth,
                        [=](int x, int y) { return std::vector{static_cast<std::uint16_t>(K(x, y) % entries)}; }),
                [=](int x, int y) {
                    Color32 color = Entry(K(x, y) % entries);
                    // tRNS may list fewer entries than the palette: the rest are opaque.
                    if (static_cast<std::size_t>(K(x, y) % entries) < transparency.size()) {
                        color.a = transparency[static_cast<std::size_t>(K(x, y) % entries)];
                    }
                    return color;
                }};
    c.picture.palette = PaletteOf(entries);
    // Moved only now, after the expected function above has taken its own copy.
    c.picture.transparency = std::move(transparency);
    return c;
}

/// `c` with one colour keyed transparent by tRNS: the pixel K == `keyed`.
ColorCase Keyed(ColorCase c, std::vector<std::uint8_t> transparency, int keyed) {
    c.name += " with a transparent colour";
    // The key takes two bytes per channel at either depth: grey 8 is {0, 8}, and red 5 at 16 bits
    // is 0x05, 0x05. It must equal the sample stored at pixel `keyed`.
    c.picture.transparency = std::move(transparency);
    // The old function is copied into opaque before the new one replaces it, so the call inside
    // does not reach itself.
    c.expected = [keyed, opaque = c.expected](int x, int y) {
        Color32 color = opaque(x, y);
        if (K(x, y) == keyed) color.a = 0;
        return color;
    };
    return c;
}

std::vector<ColorCase> ColorCases() {
    using P = PngFixture;
    const auto rgb = [](int x, int y) {
        const auto k = static_cast<std::uint8_t>(K(x, y));
        return Color32{k, static_cast<std::uint8_t>(2 * k), static_cast<std::uint8_t>(3 * k), 255};
    };
    const auto rgba = [rgb](int x, int y) {
        Color32 c = rgb(x, y);
        c.a = static_cast<std::uint8_t>(255 - 3 * K(x, y));
        return c;
    };
    const auto grey = [](int x, int y) { return Grey(K(x, y) * 4, 255 - K(x, y)); };
    const auto opaqueGrey = [](int x, int y) { return Grey(K(x, y) * 4); };
    // The order counts: the loop below picks cases by position, 0 for 1-bit grey, 11 for 8-bit
    // RGBA and 14 for the 4-bit palette. A row inserted before one of them shifts what gets
    // interlaced.
    std::vector<ColorCase> cases = {
        Stored("grey 1-bit", P::Grey, 1, [](int x, int y) { return Grey(K(x, y) % 2 * 255); }),
        Stored("grey 2-bit", P::Grey, 2, [](int x, int y) { return Grey(K(x, y) % 4 * 85); }),
        Stored("grey 4-bit", P::Grey, 4, [](int x, int y) { return Grey(K(x, y) % 16 * 17); }),
        Stored("grey 8-bit", P::Grey, 8, opaqueGrey),
        Stored("grey 16-bit", P::Grey, 16, opaqueGrey),
        Keyed(Stored("grey 8-bit", P::Grey, 8, opaqueGrey), {0, 8}, 2),
        Stored("grey and alpha 8-bit", P::GreyAlpha, 8, grey),
        Stored("grey and alpha 16-bit", P::GreyAlpha, 16, grey),
        Stored("RGB 8-bit", P::Rgb, 8, rgb),
        Keyed(Stored("RGB 8-bit", P::Rgb, 8, rgb), {0, 5, 0, 10, 0, 15}, 5),
        Keyed(Stored("RGB 16-bit", P::Rgb, 16, rgb), {0x05, 0x05, 0x0A, 0x0A, 0x0F, 0x0F}, 5),
        Stored("RGBA 8-bit", P::Rgba, 8, rgba),
        Stored("RGBA 16-bit", P::Rgba, 16, rgba),
        Paletted("palette 1-bit", 1, 2),
        Paletted("palette 4-bit with some transparent entries", 4, 16, {0, 128, 200}),
        Paletted("palette 8-bit", 8, 64),
    };
    // Interlaced files arrive in seven passes; a picture smaller than 8 x 8 has empty passes.
    for (ColorCase c : {cases[0], cases[11], cases[14]}) {
        // The loop's list holds copies made before it began, so push_back may move the storage of
        // cases meanwhile.
        c.name += " interlaced";
        c.picture.interlaced = true;
        cases.push_back(c);
        // Builds on the 8 x 8 variant just stored. At 5 x 3 the third pass, which starts on row 4,
        // has no rows.
        c.name += " 5x3";
        c.picture.width = 5;
        c.picture.height = 3;
        cases.push_back(c);
    }
    return cases;
}

TEST_F(PngCodecTest, DecodesEveryColourTypeToRgba8) {
    for (const ColorCase& c : ColorCases()) {
        SCOPED_TRACE(c.name);
        const auto image = PngCodec::Decode(PngFixture::Write(c.picture), c.name);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, c.picture.width);
        ASSERT_EQ(image->height, c.picture.height);
        ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(c.picture.width * c.picture.height));
        for (int y = 0; y < c.picture.height; ++y) {
            for (int x = 0; x < c.picture.width; ++x) {
                ASSERT_EQ(image->pixels[static_cast<std::size_t>(y * c.picture.width + x)], c.expected(x, y))
                    << "at " << x << "," << y;
            }
        }
    }
    // Nothing clears the log between cases, so this covers them all: a successful decode writes no
    // line.
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(PngCodecTest, EncodedPicturesDecodeToTheSamePixels) {
    for (const auto& [width, height] : {std::pair{1, 1}, {7, 5}, {3, 64}}) {
        std::vector<Color32> pixels;
        for (int i = 0; i < width * height; ++i) {
            // Green runs from 255 down to 64 in the largest picture without wrapping, so no two
            // pixels are equal and a misplaced one shows.
            pixels.push_back({static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(i * 29)});
        }
        pixels[0] = {200, 10, 30, 0};  // a transparent pixel keeps its colour
        const Bytes png = PngCodec::Encode(width, height, pixels);
        ASSERT_FALSE(png.empty());
        const auto image = PngCodec::Decode(png, "round trip");
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
        EXPECT_EQ(image->pixels, pixels);

        // Without alpha: the colours stay, every pixel reads back opaque, the file has no alpha.
        const Bytes opaque = PngCodec::EncodeOpaque(width, height, pixels);
        // Byte 25 is the colour type, after 8 bytes of signature, 4 of length, 4 of chunk type, 8
        // of width and height, and 1 of bit depth. The size check keeps that index in range.
        ASSERT_GT(opaque.size(), 25u);
        EXPECT_EQ(opaque[25], 2) << "colour type RGB";
        const auto read = PngCodec::Decode(opaque, "opaque");
        ASSERT_TRUE(read.has_value());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const Color32 expected{pixels[i].r, pixels[i].g, pixels[i].b, 255};
            ASSERT_EQ(read->pixels[i], expected);
        }
    }
}

TEST_F(PngCodecTest, EncodeRefusesPicturesItCouldNotReadBack) {
    const std::vector<Color32> four(4);
    struct Case {
        int width;
        int height;
        std::size_t pixels;
    };
    // For -2 x -2 the product 4 matches the four pixels given, so comparing counts is not enough
    // to refuse it; the sign has to be checked.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 2, 3}, Case{-2, -2, 4}, Case{PngCodec::MaxSide + 1, 1, 0}}) {
        Log().Clear();
        // A count of 0 stands for as many pixels as the width: none for 0 x 0, and 8193 for
        // MaxSide + 1, where the data then fits and the side alone is at fault.
        const std::vector<Color32> pixels(c.pixels == 0 ? static_cast<std::size_t>(std::max(c.width, 0)) : c.pixels);
        EXPECT_TRUE(PngCodec::Encode(c.width, c.height, pixels).empty()) << c.width << "x" << c.height;
        EXPECT_EQ(Log().Count("Cannot encode a picture of "), 1);
    }
}

// A valid file of 136 bytes: 8 of signature, 25 of header, 91 of image data and 12 of end chunk.
Bytes SmallPicture() {
    return PngFixture::Write(Picture(
        PngFixture::Rgba, 8,
        [](int x, int y) {
            return std::vector<std::uint16_t>{static_cast<std::uint16_t>(x * 60), static_cast<std::uint16_t>(y * 60), 7,
                                              255};
        },
        4, 4));
}

TEST_F(PngCodecTest, EveryTruncationOfAFileIsRefused) {
    const Bytes whole = SmallPicture();
    ASSERT_TRUE(PngCodec::Decode(whole, "whole").has_value());
    // Runs from no bytes at all to one byte short, where just the last checksum byte of IEND is
    // lacking.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        ExpectRefused(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    }
}

/// The signature and header of a file, then `rest`.
Bytes HeaderThen(std::uint32_t width, std::uint32_t height, int depth, PngFixture::ColorType type,
                 const std::vector<Bytes>& rest) {
    Bytes file = PngFixture::Signature();
    Append(file, PngFixture::Header(width, height, depth, type));
    for (const Bytes& part : rest) Append(file, part);
    return file;
}

TEST_F(PngCodecTest, GarbageAndBrokenFilesAreRefused) {
    const Bytes whole = SmallPicture();
    const Bytes iend = PngFixture::Chunk("IEND", {});
    // One filter byte and one sample, a complete row for a 1 x 1 picture, so the cases using it
    // fail on their header or palette.
    const Bytes rowOfGrey = PngFixture::Chunk("IDAT", PngFixture::Zlib(Bytes{0, 0}));
    auto flipped = [&](std::size_t at) {
        Bytes copy = whole;
        // The stored checksum stays as it was and no longer agrees. Position 18 below is the third
        // byte of the width, and position 118 of the 136 is two bytes before the checksum of the
        // image data.
        copy[at] ^= 0x40;
        return copy;
    };
    Bytes zlibBroken = PngFixture::Signature();
    Append(zlibBroken, PngFixture::Header(1, 1, 8, PngFixture::Grey));
    // Chunk adds a matching checksum, so only the stream is bad: 0x78 0x01 is a proper zlib start,
    // but the low bits of 0xFF name the reserved deflate block type.
    Append(zlibBroken, PngFixture::Chunk("IDAT", Bytes{0x78, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
    Append(zlibBroken, iend);
    const Bytes rgb1 = HeaderThen(1, 1, 1, PngFixture::Rgb, {rowOfGrey, iend});

    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"another format", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}},
        {"signature then noise",
         [] {
             Bytes b = PngFixture::Signature();
             for (int i = 0; i < 200; ++i) b.push_back(static_cast<std::uint8_t>(i * 97 + 13));
             return b;
         }()},
        {"header checksum wrong", flipped(8 + 8 + 2)},
        {"image data checksum wrong", flipped(whole.size() - 12 - 6)},
        {"image data not zlib", zlibBroken},
        {"no image data", HeaderThen(1, 1, 8, PngFixture::Grey, {iend})},
        {"palette picture without a palette", HeaderThen(1, 1, 8, PngFixture::Palette, {rowOfGrey, iend})},
        {"bit depth the colour type forbids", rgb1},
        {"zero width", HeaderThen(0, 1, 8, PngFixture::Grey, {rowOfGrey, iend})},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ExpectRefused(bytes);
    }
}

TEST_F(PngCodecTest, BrokenDataTheGameDoesNotUseKeepsThePicture) {
    const Bytes whole = SmallPicture();
    const std::size_t afterHeader = 8 + 25;
    Bytes badText = PngFixture::Chunk("tEXt", Bytes{'k', 0, 'v'});
    badText.back() ^= 0xFF;  // an ancillary chunk whose checksum is wrong
    // The second chunk has a right checksum but an unknown type, whose small first letter marks it
    // in PNG as one a reader may skip.
    for (const Bytes& extra : {badText, PngFixture::Chunk("vfXy", Bytes{1, 2, 3})}) {
        Bytes file = whole;
        file.insert(file.begin() + afterHeader, extra.begin(), extra.end());
        const auto image = PngCodec::Decode(file, "extra");
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->pixels, PngCodec::Decode(whole, "whole")->pixels);
    }
}

TEST_F(PngCodecTest, OversizePicturesAreRefusedFromTheirHeader) {
    using P = PngFixture;
    const Bytes idat = P::Chunk("IDAT", P::Zlib(Bytes(64, 0)));
    const Bytes iend = P::Chunk("IEND", {});
    // 16777216 is 4096 * 4096. A picture of 8192 x 4096 keeps both sides in bounds yet has twice
    // as many pixels, while 4096 x 4096 just meets the cap and is refused for its lack of data.
    const std::string tooLarge = "is larger than 8192 px a side or 16777216 pixels in all";
    ExpectRefused(HeaderThen(PngCodec::MaxSide + 1, 1, 8, P::Rgba, {idat, iend}), "8193x1 pixels " + tooLarge);
    ExpectRefused(HeaderThen(1, PngCodec::MaxSide + 1, 8, P::Rgba, {idat, iend}), "1x8193 pixels " + tooLarge);
    ExpectRefused(HeaderThen(0x7FFFFFFF, 0x7FFFFFFF, 16, P::Rgba, {idat, iend}), tooLarge);
    ExpectRefused(HeaderThen(PngCodec::MaxSide, PngCodec::MaxSide / 2, 1, P::Grey, {idat, iend}),
                  "8192x4096 pixels " + tooLarge);
    // Within the limits, but far too little data for what the header declares.
    ExpectRefused(HeaderThen(4096, 4096, 8, P::Rgba, {idat, iend}), "the file is too short to hold 4096x4096 pixels");
}

TEST_F(PngCodecTest, APictureAsWideAsAllowedDecodes) {
    const auto image = PngCodec::Decode(
        PngFixture::Write(Picture(
            PngFixture::Grey, 1,
            [](int x, int) {
                // Only the last pixel is 1, which must widen to 255; finding it at the back shows
                // the row was read to its end.
                return std::vector<std::uint16_t>{static_cast<std::uint16_t>(x == PngCodec::MaxSide - 1)};
            },
            PngCodec::MaxSide, 1)),
        "wide");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->pixels.back(), Grey(255));
    EXPECT_EQ(image->pixels.front(), Grey(0));
}

}  // namespace
