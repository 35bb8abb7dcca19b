/*
 * Checks pixel access, revision numbers and PNG loading of Texture. Pixels are stored by rows from
 * the top. Revision stays put through SetPixel and SetPixels and rises on Apply or a successful
 * LoadImage, so the tests note it beforehand and compare it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Texture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Color32;
using engine::Texture;

class TextureTest : public testing_support::WorldTest {};

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 SeeThrough{10, 20, 30, 40};

TEST_F(TextureTest, PixelsReadBackAndOutsideReadsTheNearestEdge) {
    Texture texture(3, 2);
    EXPECT_EQ(texture.GetPixels(), std::vector<Color32>(6));
    texture.SetPixel(2, 1, Red);
    texture.SetPixel(0, 0, SeeThrough);
    EXPECT_EQ(texture.GetPixel(2, 1), Red);
    EXPECT_EQ(texture.GetPixels()[5], Red);  // rows from the top, left to right
    EXPECT_EQ(texture.GetPixel(0, 0), SeeThrough);
    EXPECT_EQ(texture.GetPixel(9, 9), Red);
    EXPECT_EQ(texture.GetPixel(-4, -1), SeeThrough);

    // Writes outside are dropped, unlike reads, which move to the nearest edge. Were (-1, 0) moved
    // the same way, it would turn pixel (0, 0) red.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) texture.SetPixel(x, y, Red);
    EXPECT_EQ(texture.GetPixel(0, 0), SeeThrough);
    EXPECT_EQ(Texture().GetPixel(0, 0), Color32{});
}

TEST_F(TextureTest, OnlyApplyTellsTheFrontEndToUploadAgain) {
    Texture texture(2, 2);
    const auto before = texture.Revision();
    texture.SetPixel(0, 0, Red);
    texture.SetPixels(std::vector<Color32>(4, SeeThrough));
    EXPECT_EQ(texture.Revision(), before);
    texture.Apply();
    EXPECT_GT(texture.Revision(), before);
}

TEST_F(TextureTest, EncodedPictureLoadsIntoAnotherTexture) {
    Texture source(4, 3);
    source.SetPixel(3, 2, Red);
    source.SetPixel(1, 0, SeeThrough);
    const auto png = source.EncodeToPNG();

    Texture target(1, 1);
    const auto revision = target.Revision();
    ASSERT_TRUE(target.LoadImage(png));
    EXPECT_EQ(target.Width(), 4);
    EXPECT_EQ(target.Height(), 3);
    EXPECT_EQ(target.GetPixels(), source.GetPixels());
    // LoadImage raises the revision by itself, with no call to Apply.
    EXPECT_GT(target.Revision(), revision);
}

TEST_F(TextureTest, APictureThatDoesNotDecodeLeavesTheTextureAsItWas) {
    Texture texture(2, 1);
    texture.SetName("poster");
    texture.SetPixel(1, 0, Red);
    const auto pixels = texture.GetPixels();
    const auto revision = texture.Revision();
    // A failed load must change neither size, pixels nor revision, so nothing may be assigned
    // before the decode has succeeded.
    EXPECT_FALSE(texture.LoadImage(std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 1);
    EXPECT_EQ(texture.GetPixels(), pixels);
    EXPECT_EQ(texture.Revision(), revision);
    EXPECT_EQ(Log().Count("Cannot decode picture poster: not a PNG file"), 1);
}

TEST_F(TextureTest, SetPixelsOfTheWrongSizeIsAProgrammerError) {
    Texture texture(2, 2);
    // In debug builds the call dies in a child process. In release builds it runs right here, so
    // the next check also demands that a list of the wrong size changes nothing.
    EXPECT_DEBUG_DEATH(texture.SetPixels(std::vector<Color32>(3, Red)), "exactly one colour per pixel");
    EXPECT_EQ(texture.GetPixels(), std::vector<Color32>(4));
}

}  // namespace
