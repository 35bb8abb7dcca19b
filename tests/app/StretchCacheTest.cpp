#include <gtest/gtest.h>

#include <string>

#include "app/Display.h"
#include "app/SdlSession.h"
#include "app/StretchCache.h"

namespace {

/// A picture that grows a little every frame (a card scaling in) must not pile up a stretch for
/// every size it passes through: past the budget the stretches drawn longest ago go, while every
/// stretch the frame being drawn uses stays.
TEST(StretchCacheTest, HoldsNoMoreThanItsBudgetAndKeepsWhatTheFrameUses) {
    app::SdlSession sdl(true);
    std::string error;
    auto display = app::Display::OpenOffscreen({720, 1280}, error);
    ASSERT_TRUE(display) << error;
    SDL_Renderer* renderer = display->Renderer();
    app::SdlTexture picture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 128, 128));
    ASSERT_TRUE(picture);
    app::TextureSerials serials;
    const app::TexturePixels source{picture.get(), serials.Next(), true};
    const SDL_Rect whole{0, 0, 128, 128};
    app::StretchCache cache(renderer, serials);

    constexpr std::size_t CardBytes = std::size_t{600} * 600 * 4;
    for (int frame = 0; frame < 40; ++frame) {
        const int size = 400 + 5 * frame;
        const app::TexturePixels card = cache.Get(source, whole, size, size);
        const app::TexturePixels badge = cache.Get(source, whole, 64, 64);  // the same size every frame
        ASSERT_TRUE(card.texture);
        EXPECT_EQ(cache.Get(source, whole, size, size).serial, card.serial) << "asked again in the same frame";
        EXPECT_LE(cache.Bytes(), app::StretchCache::BudgetBytes + CardBytes) << frame;
        cache.EndFrame();
        EXPECT_EQ(badge.serial, cache.Get(source, whole, 64, 64).serial) << "kept while drawn";
    }
    EXPECT_LE(cache.Bytes(), app::StretchCache::BudgetBytes);
    EXPECT_LT(cache.Size(), 40u);
}

}  // namespace
