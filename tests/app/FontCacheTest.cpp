// The text font is opened once and set to each size asked for: it must measure and draw exactly
// as a font opened at that size, whatever sizes it went through before.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/FontCache.h"

namespace {

struct Drawn {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool operator==(const Drawn&) const = default;
};

Drawn Draw(TTF_Font* font, const std::string& text) {
    Drawn drawn;
    TTF_SizeUTF8(font, text.c_str(), &drawn.width, &drawn.height);
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        drawn.pixels.assign(bytes, bytes + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h);
        SDL_FreeSurface(surface);
    }
    return drawn;
}

TEST(FontCacheTest, AFontSetToASizeMeasuresAndDrawsAsOneOpenedAtIt) {
    const app::FontFiles files = app::FontFiles::FindInstalled();
    if (files.regular.empty()) GTEST_SKIP() << "no text font installed";
    ASSERT_EQ(TTF_Init(), 0);
    {
        app::FontCache fonts(files);
        const std::vector<std::string> texts = {"Christmas special", "AVATAR Wo Ty 1234567890", "¿Qué? Ñandú «hola»"};
        // Up, down and back, in both weights, as labels fitted to their boxes go.
        for (const int pixels : {36, 12, 60, 13, 36, 8, 200, 37}) {
            for (const bool bold : {false, true}) {
                TTF_Font* opened = TTF_OpenFont((bold ? files.bold : files.regular).c_str(), pixels);
                ASSERT_TRUE(opened);
                TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
                TTF_Font* kept = fonts.Text(pixels, bold);
                ASSERT_TRUE(kept);
                EXPECT_EQ(TTF_FontHeight(kept), TTF_FontHeight(opened)) << pixels;
                EXPECT_EQ(TTF_FontLineSkip(kept), TTF_FontLineSkip(opened)) << pixels;
                for (const std::string& text : texts)
                    EXPECT_TRUE(Draw(kept, text) == Draw(opened, text)) << text << " at " << pixels << (bold ? " bold" : "");
                TTF_CloseFont(opened);
            }
        }
    }
    TTF_Quit();
}

}  // namespace
