/*
 * Checks that blending keeps its factor between 0 and 1, and that converting channels between
 * float and byte loses no value and saturates outside the range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/graphics/Color.h"

namespace {

using engine::Color;
using engine::Color32;

TEST(ColorTest, LerpStaysOnTheSegment) {
    const Color from{0.0f, 0.2f, 1.0f, 0.0f};
    const Color to{1.0f, 0.6f, 0.0f, 1.0f};
    EXPECT_EQ(Color::Lerp(from, to, 0.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 1.0f), to);
    const Color half = Color::Lerp(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    // Halfway from 0.2 to 0.6; compared with a tolerance because of rounding, while the two ends
    // must match exactly.
    EXPECT_FLOAT_EQ(half.g, 0.4f);
    EXPECT_FLOAT_EQ(half.b, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    EXPECT_EQ(Color::Lerp(from, to, -3.0f), from);
    EXPECT_EQ(Color::Lerp(from, to, 7.0f), to);
}

TEST(ColorTest, EveryEightBitValueSurvivesARoundTrip) {
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // The channels run differently, for example 10, 245, 10, 5 for v = 10, so mixing up
        // neighbouring channels would show.
        const Color32 original{b, static_cast<std::uint8_t>(255 - v), b, static_cast<std::uint8_t>(v / 2)};
        EXPECT_EQ(Color::FromColor32(original).ToColor32(), original) << v;
    }
}

TEST(ColorTest, ChannelsOutsideTheRangeSaturate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.5 * 255 is 127.5 and rounds up to 128. NaN has to come out as 0.
    EXPECT_EQ((Color{-0.5f, 1.5f, nan, 0.5f}.ToColor32()), (Color32{0, 255, 0, 128}));
    EXPECT_EQ(Color::White().ToColor32(), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(Color::Clear().ToColor32(), (Color32{0, 0, 0, 0}));
}

}  // namespace
