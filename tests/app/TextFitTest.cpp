/*
 * Checks that a label stays inside its box when the user's text scale is doubled, by measuring
 * what was really drawn. The fixture builds a scene with one label, and Drawn renders it
 * offscreen, reads the pixels back and returns the bounds of the lit ones. Each case draws the
 * same text at scale 1 and 2 and compares the two rectangles, so no exact glyph sizes are needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Display.h"
#include "app/FontCache.h"
#include "app/Renderer.h"
#include "app/SdlSession.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "scenes/UiFactory.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr engine::Vector2 Logical{360, 640};
constexpr engine::Rect Box{40, 100, 280, 120};

/// One white label in a box on a black screen, drawn offscreen at the logical size.
class TextFitTest : public testing_support::WorldTest {
protected:
    // The fonts are the ones found on the machine, so glyph sizes may vary between machines.
    TextFitTest() : sdl_(true), fonts_(app::FontFiles::FindInstalled()) {
        std::string error;
        display_ = app::Display::OpenOffscreen(Logical, error);
        renderer_ = std::make_unique<app::Renderer>(display_->Renderer(), fonts_);
        LoadScene("Screen", [this](engine::Scene& scene) {
            auto& root = scene.CreateObject("Canvas");
            root.AddComponent<engine::RectTransform>().Stretch();
            root.AddComponent<engine::Canvas>();
            auto& object = root.AddChild("Label");
            scenes::ui::Place(object, Box);
            label_ = &object.AddComponent<engine::Text>();
            label_->SetFontSize(40);
        });
    }

    /// The rectangle of lit pixels (none: width 0).
    engine::Rect Drawn() {
        // ReadFrame comes after EndFrame so that it reads the finished picture.
        const app::Display::Frame frame = display_->BeginFrame({0, 0, Logical.x, Logical.y});
        renderer_->Draw(World().Scenes(), Logical, frame.pixels, false);
        display_->EndFrame();
        const engine::ScreenPixels pixels = display_->ReadFrame();
        // The minimums start past the last pixel and the maximums before the first, so the first
        // lit pixel sets all four. A maxX still at -1 means nothing was lit.
        int minX = pixels.width, minY = pixels.height, maxX = -1, maxY = -1;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                // The first of the four bytes per pixel is enough, as the label is white on black.
                // Values under 100 are skipped so that faint glyph edges do not widen the result.
                if (pixels.rgba[static_cast<std::size_t>((y * pixels.width + x) * 4)] < 100) continue;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
        if (maxX < 0) return {};
        // Both ends are included, hence the 1: columns 10 to 19 are 10 wide.
        return {static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                static_cast<float>(maxY - minY + 1)};
    }

    // One pixel of overhang is allowed on each side, so x may run from 39 to 321 and y from 99 to
    // 221. An empty drawing does not pass.
    static bool Inside(const engine::Rect& drawn) {
        return drawn.width > 0 && drawn.x >= Box.x - 1 && drawn.y >= Box.y - 1 &&
               drawn.x + drawn.width <= Box.x + Box.width + 1 && drawn.y + drawn.height <= Box.y + Box.height + 1;
    }

    // Members are destroyed in reverse order, so the renderer goes before the display and fonts it
    // uses, and the SDL session goes last.
    app::SdlSession sdl_;
    app::FontCache fonts_;
    std::unique_ptr<app::Display> display_;
    std::unique_ptr<app::Renderer> renderer_;
    engine::Text* label_ = nullptr;
};

TEST_F(TextFitTest, LargeTextGrowsAndStillFitsItsBox) {
    struct Case {
        const char* name;
        std::string text;
        bool wrap;
    };
    const Case cases[] = {
        {"a short word", "Jaws", true},
        {"a long line kept on one line", "The Good, the Bad and the Ugly", false},
        {"a paragraph broken into lines", "Reset the whole saved game and start again from level one?", true},
    };
    auto& screen = World().Service<engine::UIScreen>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label_->SetText(c.text);
        label_->SetWrap(c.wrap);
        screen.SetTextScale(1.0f);
        const engine::Rect normal = Drawn();
        screen.SetTextScale(2.0f);
        const engine::Rect large = Drawn();
        EXPECT_TRUE(Inside(large)) << large.x << "," << large.y << " " << large.width << "x" << large.height;
        EXPECT_GE(large.height, normal.height * 0.9f);  // never much smaller than the normal size
        // Only the short word surely has room to grow: its font size of 40 doubles to 80 in a box
        // 120 high. Longer texts may have to shrink to fit.
        if (c.text == "Jaws") {
            EXPECT_GT(large.height, normal.height * 1.5f);
        }
    }
}

}  // namespace
