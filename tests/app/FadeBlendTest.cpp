#include "app/FadeBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

/// Every pair of picture and behind values in one channel, 256 x 256, the other channels varied.
constexpr int Side = 256;

struct Pixels {
    std::vector<std::uint32_t> picture;
    std::vector<std::uint32_t> behind;
};

Pixels EveryPair(int channel, bool plainBehindRows) {
    Pixels pixels;
    const int shift = channel * 8;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const auto other = static_cast<std::uint32_t>((x * 7 + y * 3) & 255);
            pixels.picture.push_back((std::uint32_t(x) << shift) | (other << ((shift + 8) % 24)) | (0x5au << 24));
            // A plain row behind is one colour throughout: its value in the channel is the row's.
            const auto mixed = plainBehindRows ? std::uint32_t(y * 13 & 255) : std::uint32_t((x ^ y) & 255);
            pixels.behind.push_back((std::uint32_t(y) << shift) | (mixed << ((shift + 16) % 24)) | (mixed << 24));
        }
    }
    return pixels;
}

/// What SDL's software blit gives for the picture (no alpha of its own) over the frame (RGBA
/// bytes) with one alpha: what the renderer gives when it draws a fading group's picture.
std::vector<std::uint32_t> SdlBlend(const Pixels& pixels, std::uint8_t alpha) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_XBGR8888);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint32_t> out(pixels.behind.size());
    if (picture && frame && picture->pitch == Side * 4 && frame->pitch == Side * 4) {
        std::memcpy(picture->pixels, pixels.picture.data(), out.size() * 4);
        std::memcpy(frame->pixels, pixels.behind.data(), out.size() * 4);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(picture, alpha);
        SDL_BlitSurface(picture, nullptr, frame, nullptr);
        std::memcpy(out.data(), frame->pixels, out.size() * 4);
    }
    SDL_FreeSurface(picture);
    SDL_FreeSurface(frame);
    return out;
}

/// Where the blend finds the pixels behind the picture.
enum class Behind { Apart, OneColourARow, InTheRowWritten };

TEST(FadeBlendTest, GivesWhatTheSoftwareRendererGivesForEveryPairOfValues) {
    const std::uint32_t opaque = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 0x000000ffu : 0xff000000u;
    const std::uint8_t alphas[] = {1, 2, 63, 127, 128, 129, 200, 254, 255};
    for (const Behind behind : {Behind::Apart, Behind::OneColourARow, Behind::InTheRowWritten}) {
        for (int channel = 0; channel < 3; ++channel) {
            const Pixels pixels = EveryPair(channel, behind == Behind::OneColourARow);
            for (const std::uint8_t alpha : alphas) {
                SCOPED_TRACE(testing::Message() << "behind " << int(behind) << ", channel " << channel << ", alpha "
                                                << int(alpha));
                const std::vector<std::uint32_t> expected = SdlBlend(pixels, alpha);
                const app::FadeBlend blend(alpha, opaque);
                std::vector<std::uint32_t> out(expected.size());
                // Rows of every length from one to 256 pixels, so each leftover after whole
                // blocks is met; a row starts anywhere.
                for (int y = 0; y < Side; ++y) {
                    const int length = 1 + y;
                    const int start = (y * 37) % (Side - length + 1);
                    const std::size_t row = static_cast<std::size_t>(y * Side);
                    std::memcpy(&out[row], &expected[row], Side * 4);  // left alone outside the run
                    const std::size_t at = row + static_cast<std::size_t>(start);
                    switch (behind) {
                        case Behind::Apart:
                            blend.Row(&pixels.picture[at], &pixels.behind[at], &out[at], length);
                            break;
                        case Behind::OneColourARow:
                            blend.RowOverColour(&pixels.picture[at], pixels.behind[row], &out[at], length);
                            break;
                        case Behind::InTheRowWritten:
                            std::memcpy(&out[at], &pixels.behind[at], static_cast<std::size_t>(length) * 4);
                            blend.RowInPlace(&pixels.picture[at], &out[at], length);
                            break;
                    }
                }
                int wrong = 0;
                for (std::size_t i = 0; i < out.size(); ++i) {
                    if (out[i] != expected[i] && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << i << ": " << std::hex << out[i] << " instead of " << expected[i];
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

}  // namespace
