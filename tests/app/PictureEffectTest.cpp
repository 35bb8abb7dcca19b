/*
 * Checks the distortions of the pixel minigame's picture: averaging it into blocks, swirling it
 * and covering it with grain. PictureEffect::FromMaterial turns a material's values into an
 * effect, or into nothing when no change would be seen, and Apply draws given parameters onto part
 * of a texture. EffectCache joins the two for a sprite and keeps each drawing until it has gone
 * unused for a while. The drawing tests use a tiny picture made in memory, so the expected colours
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "app/EffectCache.h"
#include "app/PictureEffect.h"
#include "game/minigames/MiniGame03PixelManager.h"

namespace {

using app::PictureEffect;
using engine::Color32;
using engine::Texture;

// None of these colours has any green, so green in a drawn picture comes from the effect alone.
// The grain test measures by it.
constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 Clear{0, 0, 0, 0};

/// An 8x8 picture: left half red, right half blue.
std::shared_ptr<Texture> Halves() {
    auto texture = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, x < 4 ? Red : Blue);
    return texture;
}

// The defaults mean no swirl and no grain: noise runs backwards, with 1 leaving the picture as it
// is and 0 giving the strongest grain used here.
PictureEffect::Params Params(float posterize, float rotation = 0.0f, float noise = 1.0f) {
    return {posterize, rotation, noise};
}

// The same three values stored under the minigame's own property names, where FromMaterial and the
// cache look for them.
engine::Material PixelMaterial(float posterize, float rotation, float noise) {
    engine::Material material;
    material.SetFloat(MiniGame03PixelManager::POSTERIZE, posterize);
    material.SetFloat(MiniGame03PixelManager::ROTATION, rotation);
    material.SetFloat(MiniGame03PixelManager::NOISE_SLIDER, noise);
    return material;
}

TEST(PictureEffectTest, OnlyParametersThatDistortMakeAnEffect) {
    const struct {
        const char* what;
        engine::Material material;
        bool effect;
    } cases[] = {
        {"no parameters", engine::Material(), false},
        {"as the game resets it", PixelMaterial(512, 0, 1), false},
        {"as many blocks as pixels", PixelMaterial(128, 0, 1), false},
        {"fewer blocks", PixelMaterial(64, 0, 1), true},
        {"a swirl", PixelMaterial(512, 3, 1), true},
        {"grain", PixelMaterial(512, 0, 0.5f), true},
        {"a swirl too small to see", PixelMaterial(512, 0.01f, 1), false},
    };
    // 128 is the picture size that the block count is measured against: 128 blocks are one pixel
    // wide and change nothing, while 64 blocks are two pixels wide and do.
    for (const auto& c : cases) EXPECT_EQ(PictureEffect::FromMaterial(c.material, 128).has_value(), c.effect) << c.what;
}

TEST(PictureEffectTest, BlocksShowTheOpacityWeightedAverageOfTheirPixels) {
    auto picture = Halves();
    // Clears row 0, so each upper block of a 2x2 split has 4 clear pixels among its 16.
    for (int x = 0; x < 8; ++x) picture->SetPixel(x, 0, Clear);

    const Texture two = PictureEffect::Apply(*picture, {0, 0, 8, 8}, Params(2));
    // Alpha is the plain average, 12 * 255 / 16 = 191 rounded down. Red stays at 255 because clear
    // pixels carry no weight in the colour; otherwise the block would darken.
    EXPECT_EQ(two.GetPixel(0, 1), (Color32{255, 0, 0, 191})) << "red, a quarter of it clear";
    EXPECT_EQ(two.GetPixel(3, 3), two.GetPixel(0, 1)) << "one colour per block";
    EXPECT_EQ(two.GetPixel(7, 7), Blue);
    EXPECT_EQ(two.Filter(), engine::FilterMode::Point) << "blocks stay sharp when drawn larger";

    const Texture one = PictureEffect::Apply(*picture, {0, 0, 8, 8}, Params(0));
    const Color32 blob = one.GetPixel(0, 0);
    EXPECT_EQ(blob, one.GetPixel(7, 7)) << "no blocks asked: one block";
    // One block holds 28 red and 28 blue opaque pixels, so each channel averages 28 * 255 / 56 =
    // 127.5.
    EXPECT_NEAR(blob.r, 128, 1);
    EXPECT_NEAR(blob.b, 128, 1);

    // Eight blocks across eight pixels average one pixel each, so the picture has to come back
    // unchanged, clear row included.
    const Texture sharp = PictureEffect::Apply(*picture, {0, 0, 8, 8}, Params(8));
    EXPECT_EQ(sharp.GetPixels(), picture->GetPixels());
}

TEST(PictureEffectTest, TheSwirlTurnsTheMiddleAndLeavesTheCorners) {
    auto picture = Halves();
    // With one block per pixel nothing is averaged, so any change comes from the swirl.
    const Texture swirled = PictureEffect::Apply(*picture, {0, 0, 8, 8}, Params(8, 20));
    EXPECT_NE(swirled.GetPixels(), picture->GetPixels());
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}})
        EXPECT_EQ(swirled.GetPixel(x, y), picture->GetPixel(x, y)) << x << "," << y;
}

TEST(PictureEffectTest, GrainCoversThePictureRepeatablyAndFadesWithTheSlider) {
    auto picture = Halves();
    const Texture noisy = PictureEffect::Apply(*picture, {0, 0, 8, 8}, Params(8, 0, 0));
    const Texture again = PictureEffect::Apply(*picture, {0, 0, 8, 8}, Params(8, 0, 0));
    EXPECT_EQ(noisy.GetPixels(), again.GetPixels()) << "the same values give the same picture";
    std::set<int> greys;
    // The source has green 0 everywhere, so each distinct value here is a different strength of
    // grain.
    for (const Color32& p : noisy.GetPixels()) greys.insert(p.g);
    EXPECT_GT(greys.size(), 8u) << "grain, not a flat tint";

    const Texture faint = PictureEffect::Apply(*picture, {0, 0, 8, 8}, Params(8, 0, 0.9f));
    int differences = 0;
    for (std::size_t i = 0; i < faint.GetPixels().size(); ++i) {
        differences += std::abs(faint.GetPixels()[i].g - picture->GetPixels()[i].g);
    }
    EXPECT_GT(differences, 0);
    // The sum runs over 64 pixels, so the limit of 1920 lets green move by less than 30 on
    // average.
    EXPECT_LT(differences, 64 * 30) << "near 1 the grain is faint";
}

TEST(PictureEffectTest, OnlyTheSpritesPartOfTheTextureIsDrawn) {
    auto picture = Halves();
    // The part starts at x 4, the blue half. As a single block, it would turn purplish if any red
    // pixel from outside were averaged in.
    const Texture right = PictureEffect::Apply(*picture, {4, 0, 4, 8}, Params(1));
    EXPECT_EQ(right.Width(), 4);
    EXPECT_EQ(right.GetPixel(0, 0), Blue);
}

TEST(EffectCacheTest, DrawsOncePerPictureAndValue) {
    app::EffectCache cache;
    auto texture = Halves();
    const engine::Sprite sprite(texture, {0, 0, 8, 8});
    EXPECT_EQ(cache.Get(sprite, PixelMaterial(512, 0, 1)), nullptr) << "undistorted: the sprite itself";

    const auto first = cache.Get(sprite, PixelMaterial(2, 0, 1));
    ASSERT_NE(first, nullptr);
    // 2.4 blocks count as 2, so a slowly changing value does not cause a new drawing at every
    // step.
    EXPECT_EQ(cache.Get(sprite, PixelMaterial(2.4f, 0, 1)), first) << "the same whole blocks";
    EXPECT_EQ(cache.Drawn(), 1u);
    EXPECT_NE(cache.Get(sprite, PixelMaterial(3, 0, 1)), first);
    EXPECT_EQ(cache.Drawn(), 2u);

    texture->SetPixel(0, 0, Blue);
    texture->Apply();
    // The sprite and the values are the same as for the first drawing; only the texture's changed
    // pixels make the cache draw again.
    EXPECT_NE(cache.Get(sprite, PixelMaterial(2, 0, 1)), first) << "new pixels are drawn again";
    EXPECT_EQ(cache.Drawn(), 3u);

    // No drawing is asked for during these frames, so all three grow old and are dropped.
    for (int frame = 0; frame < 200; ++frame) cache.EndFrame();
    EXPECT_EQ(cache.Size(), 0u) << "unused drawings are let go";
}

}  // namespace
