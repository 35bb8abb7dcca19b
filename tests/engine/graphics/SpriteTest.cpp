/*
 * Checks that a whole sprite takes its size and name from its texture and sees later pixel
 * changes, and that copied materials share a texture but keep their own float parameters.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/Sprite.h"

namespace {

using engine::Color32;
using engine::Rect;
using engine::Sprite;
using engine::Texture;

TEST(SpriteTest, AWholeSpriteCoversAndSharesItsTexture) {
    auto texture = std::make_shared<Texture>(6, 4);
    texture->SetName("clapper");
    const auto sprite = Sprite::Whole(texture);
    EXPECT_EQ(sprite->GetRect(), (Rect{0, 0, 6, 4}));
    EXPECT_FLOAT_EQ(sprite->Pivot().x, 0.5f);
    EXPECT_FLOAT_EQ(sprite->Pivot().y, 0.5f);
    EXPECT_EQ(sprite->Name(), "clapper");
    texture->SetPixel(5, 3, Color32{1, 2, 3, 4});
    EXPECT_EQ(sprite->GetTexture()->GetPixel(5, 3), (Color32{1, 2, 3, 4}));
}

TEST(SpriteTest, ARectOutsideTheTextureIsAProgrammerError) {
    auto texture = std::make_shared<Texture>(6, 4);
    // Columns 4 to 6 are asked of a texture whose last column is 5. EXPECT_DEBUG_DEATH expects the
    // assertion only in debug builds; elsewhere the constructor simply runs.
    EXPECT_DEBUG_DEATH(Sprite(texture, Rect{4, 0, 3, 4}), "inside its texture");
}

TEST(MaterialTest, CopiesHaveTheirOwnParametersOverTheSameTexture) {
    engine::Material material("pixelate");
    material.SetMainTexture(std::make_shared<Texture>(2, 2));
    material.SetFloat("_posterize", 512.0f);
    engine::Material copy = material;
    copy.SetFloat("_posterize", 8.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_posterize"), 512.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_posterize"), 8.0f);
    EXPECT_EQ(copy.MainTexture(), material.MainTexture());
    EXPECT_FALSE(material.HasFloat("_rotation"));
    EXPECT_FLOAT_EQ(material.GetFloat("_rotation", 3.0f), 3.0f);
}

}  // namespace
