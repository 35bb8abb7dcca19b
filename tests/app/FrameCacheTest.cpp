#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Display.h"
#include "app/FontCache.h"
#include "app/Renderer.h"
#include "app/SdlSession.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/UiFactory.h"
#include "tests/support/WorldTest.h"

namespace {

constexpr engine::Vector2 Logical{360, 640};
constexpr int PictureSize = 120;

/// How the renderers blend a fading group's picture.
enum class Blending {
    InTheFrame,  ///< into the frame's pixels, by the renderer itself (offscreen, as the game does)
    BySdl,       ///< as a texture drawn by SDL
    InAWindow,   ///< as a window's display lets the renderer blend them (its frame is no surface)
};

/// The renderer's frame surface for `blending`.
SDL_Surface* FrameFor(const app::Display& display, Blending blending) {
    return blending == Blending::BySdl ? nullptr : display.FrameSurface();
}

/// A change to the screen, named.
struct Change {
    const char* name;
    std::function<void()> apply;
};

/// A small screen of every kind of graphic, drawn by a renderer that keeps its frame between
/// draws and, beside it, by one that draws every frame whole: both must show the same pixels.
/// Each test runs with fading groups blended either way.
class FrameCacheTest : public testing_support::WorldTest, public testing::WithParamInterface<Blending> {
protected:
    FrameCacheTest() : sdl_(true), fonts_(app::FontFiles::FindInstalled()) {
        std::string error;
        kept_ = GetParam() == Blending::InAWindow ? app::Display::OpenWindow("kept", Logical, error)
                                                   : app::Display::OpenOffscreen(Logical, error);
        whole_ = app::Display::OpenOffscreen(Logical, error);
        keptRenderer_ = std::make_unique<app::Renderer>(kept_->Renderer(), fonts_, FrameFor(*kept_, GetParam()));
        wholeRenderer_ = std::make_unique<app::Renderer>(whole_->Renderer(), fonts_, FrameFor(*whole_, GetParam()));
        LoadScene("Screen", [this](engine::Scene& scene) { Build(scene); });
    }

    void Build(engine::Scene& scene) {
        auto& root = scene.CreateObject("Canvas");
        root.AddComponent<engine::RectTransform>().Stretch();
        root.AddComponent<engine::Canvas>();
        // A two-pixel gradient stretched over the screen, as the game's backdrops are.
        auto gradient = std::make_shared<engine::Texture>(2, 16);
        for (int y = 0; y < 16; ++y) {
            const auto c = static_cast<std::uint8_t>(y * 16);
            gradient->SetPixel(0, y, {c, 20, 60, 255});
            gradient->SetPixel(1, y, {c, 20, 60, 255});
        }
        gradient->Apply();
        auto& backdrop = root.AddChild("Backdrop");
        backdrop.AddComponent<engine::RectTransform>().Stretch();
        backdrop.AddComponent<engine::Image>().SetSprite(engine::Sprite::Whole(gradient));

        auto& group = root.AddChild("Group");
        scenes::ui::Place(group, {20, 40, 320, 300});
        group_ = &group.AddComponent<engine::CanvasGroup>();
        auto& panelObject = group.AddChild("Panel");
        scenes::ui::Place(panelObject, {0, 0, 320, 120});
        panel_ = &panelObject.AddComponent<engine::Image>();
        panel_->SetColor({0.2f, 0.6f, 0.4f, 1.0f});
        panel_->SetCornerRadius(20);
        auto& labelObject = panelObject.AddChild("Label");
        scenes::ui::Place(labelObject, {0, 0, 320, 120});
        label_ = &labelObject.AddComponent<engine::Text>();
        label_->SetText("Jaws");
        label_->SetFontSize(40);

        // Drawn at its own size: the renderer copies it as it is.
        texture_ = std::make_shared<engine::Texture>(PictureSize, PictureSize);
        texture_->SetPixels(std::vector<engine::Color32>(PictureSize * PictureSize, {250, 200, 0, 255}));
        texture_->Apply();
        auto& pictureObject = group.AddChild("Picture");
        scenes::ui::Place(pictureObject, {100, 160, PictureSize, PictureSize});
        pictureObject.AddComponent<engine::RawImage>().SetTexture(texture_);

        auto& badgeObject = root.AddChild("Badge");
        badge_ = &scenes::ui::Place(badgeObject, {250, 480, 80, 80});
        badge_->SetLocalRotation(20);
        auto& badge = badgeObject.AddComponent<engine::Image>();
        badge.SetColor({0.9f, 0.2f, 0.3f, 0.8f});
        badge.SetCornerRadius(12);
    }

    /// Draws a frame with both renderers; true when they show the same pixels.
    bool DrawBoth() {
        const app::Display::Frame frame = kept_->BeginFrame({0, 0, Logical.x, Logical.y});
        keptRenderer_->Draw(World().Scenes(), Logical, frame.pixels, frame.kept);
        kept_->EndFrame();
        const app::Display::Frame whole = whole_->BeginFrame({0, 0, Logical.x, Logical.y});
        wholeRenderer_->Draw(World().Scenes(), Logical, whole.pixels, false);
        whole_->EndFrame();
        return kept_->ReadFrame().rgba == whole_->ReadFrame().rgba;
    }

    /// Each change, made after two frames of the screen as it is: the frame shows it, and both
    /// renderers draw it alike, then and after.
    void ExpectEachChangeDrawnAlike(const std::vector<Change>& changes) {
        for (const Change& c : changes) {
            SCOPED_TRACE(c.name);
            // The renderer that keeps its frame keeps the groups' pictures too, unlike the other one.
            ASSERT_TRUE(DrawBoth());
            ASSERT_TRUE(DrawBoth());
            const auto before = kept_->ReadFrame().rgba;
            c.apply();
            EXPECT_TRUE(DrawBoth());
            EXPECT_NE(kept_->ReadFrame().rgba, before);
            EXPECT_TRUE(DrawBoth()) << "the frame after the change";
            EXPECT_TRUE(DrawBoth());
        }
    }

    app::SdlSession sdl_;
    app::FontCache fonts_;
    std::unique_ptr<app::Display> kept_;
    std::unique_ptr<app::Display> whole_;
    std::unique_ptr<app::Renderer> keptRenderer_;
    std::unique_ptr<app::Renderer> wholeRenderer_;
    engine::CanvasGroup* group_ = nullptr;
    engine::Image* panel_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::RectTransform* badge_ = nullptr;
    std::shared_ptr<engine::Texture> texture_;
};

TEST_P(FrameCacheTest, AnUnchangedScreenIsNotDrawnAgainAndStaysRight) {
    ASSERT_TRUE(DrawBoth());
    ASSERT_TRUE(keptRenderer_->LastRedrawn().has_value());  // the first frame is drawn whole
    EXPECT_EQ(keptRenderer_->LastRedrawn()->w, 360);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(DrawBoth());
        EXPECT_FALSE(keptRenderer_->LastRedrawn().has_value()) << "frame " << frame;
    }
}

TEST_P(FrameCacheTest, EachChangeIsDrawnAndOnlyAroundWhatChanged) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"text", [this] { label_->SetText("Titanic"); }},
        {"colour",
         [this] {
             panel_->SetColor({0.8f, 0.3f, 0.1f, 1.0f});
         }},
        {"group alpha", [this] { group_->SetAlpha(0.5f); }},
        {"texture applied",
         [this] {
             texture_->SetPixel(1, 1, {0, 0, 255, 255});
             texture_->Apply();
         }},
        {"object hidden", [this] { label_->Owner().SetActive(false); }},
        {"turned", [this] { badge_->SetLocalRotation(35); }},
        {"moved",
         [this] {
             badge_->SetAnchoredPosition({200, 500});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DrawBoth());
        const auto before = kept_->ReadFrame().rgba;
        c.change();
        EXPECT_TRUE(DrawBoth());
        ASSERT_TRUE(keptRenderer_->LastRedrawn().has_value());
        EXPECT_LT(keptRenderer_->LastRedrawn()->h, 640);
        EXPECT_NE(kept_->ReadFrame().rgba, before);
        EXPECT_TRUE(DrawBoth());
        EXPECT_FALSE(keptRenderer_->LastRedrawn().has_value());
    }
}

TEST_P(FrameCacheTest, WritingPixelsWithoutApplyShowsNothingNew) {
    ASSERT_TRUE(DrawBoth());
    texture_->SetPixel(0, 0, {0, 0, 0, 255});
    EXPECT_TRUE(DrawBoth());
    EXPECT_FALSE(keptRenderer_->LastRedrawn().has_value());
}

TEST_P(FrameCacheTest, APictureMadeAtAFreedOnesAddressIsStillDrawn) {
    // The game swaps a picture for a new one of the same size: the renderer frees the old copy
    // and may make the new one at the same address.
    auto& picture = *World().Scenes().FindObject("Picture")->GetComponent<engine::RawImage>();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(DrawBoth());
        auto next = std::make_shared<engine::Texture>(PictureSize, PictureSize);
        const auto shade = static_cast<std::uint8_t>(40 * round);
        next->SetPixels(std::vector<engine::Color32>(PictureSize * PictureSize, {shade, 90, 200, 255}));
        next->Apply();
        texture_ = next;
        picture.SetTexture(next);
        EXPECT_TRUE(DrawBoth());
        EXPECT_TRUE(keptRenderer_->LastRedrawn().has_value());
    }
}

/// A plain square under `parent` at `at` (parent's space), of one colour.
engine::RawImage& Square(engine::SceneObject& parent, const std::string& name, engine::Rect at, engine::Color32 colour) {
    auto texture = std::make_shared<engine::Texture>(8, 8);
    texture->SetPixels(std::vector<engine::Color32>(64, colour));
    texture->Apply();
    auto& object = parent.AddChild(name);
    scenes::ui::Place(object, at);
    auto& image = object.AddComponent<engine::RawImage>();
    image.SetTexture(texture);
    return image;
}

TEST_P(FrameCacheTest, AFadingGroupIsBlendedAsOnePicture) {
    // Red, and blue in front of it, both in the group, where nothing else of the group lies.
    auto& group = group_->Owner();
    Square(group, "Back", {240, 170, 60, 60}, {255, 0, 0, 255});
    Square(group, "Front", {255, 185, 30, 30}, {0, 0, 255, 255});
    const auto pixel = [this](int x, int y) {
        const auto frame = kept_->ReadFrame();
        const auto at = static_cast<std::size_t>((y * frame.width + x) * 4);
        return std::array<int, 3>{frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
    };
    const int frontX = 20 + 270, frontY = 40 + 200;  // the group lies at (20, 40)
    const int backX = 20 + 245, backY = 40 + 175;

    group.SetActive(false);
    ASSERT_TRUE(DrawBoth());
    const auto behindFront = pixel(frontX, frontY);
    const auto behindBack = pixel(backX, backY);
    group.SetActive(true);
    group_->SetAlpha(0.0f);
    ASSERT_TRUE(DrawBoth());
    EXPECT_EQ(pixel(frontX, frontY), behindFront) << "a group at no alpha shows nothing";

    group_->SetAlpha(0.5f);
    for (int frame = 0; frame < 2; ++frame) {  // the picture is made, then blended again
        SCOPED_TRACE(frame);
        ASSERT_TRUE(DrawBoth());
        const auto front = pixel(frontX, frontY);
        const auto back = pixel(backX, backY);
        const std::array<int, 3> blue{0, 0, 255};
        const std::array<int, 3> red{255, 0, 0};
        for (int c = 0; c < 3; ++c) {
            // Half blue over what is behind the group: the red square does not show through.
            EXPECT_NEAR(front[c], (blue[c] + behindFront[c]) / 2, 2) << "channel " << c;
            EXPECT_NEAR(back[c], (red[c] + behindBack[c]) / 2, 2) << "channel " << c;
        }
    }
}

TEST_P(FrameCacheTest, AFadingGroupShowsEveryChangeOfItsOwnAndOfWhatIsBehindIt) {
    auto& backdrop = *World().Scenes().FindObject("Backdrop")->GetComponent<engine::Image>();
    auto& group = *group_->Owner().GetComponent<engine::RectTransform>();
    group_->SetAlpha(0.6f);
    ExpectEachChangeDrawnAlike({
        {"alpha only", [this] { group_->SetAlpha(0.3f); }},
        {"text", [this] { label_->SetText("Titanic"); }},
        {"colour", [this] { panel_->SetColor({0.8f, 0.3f, 0.1f, 1.0f}); }},
        {"texture applied",
         [this] {
             texture_->SetPixel(1, 1, {0, 0, 255, 255});
             texture_->Apply();
         }},
        {"behind the group", [&] { backdrop.SetColor({0.5f, 1.0f, 1.0f, 1.0f}); }},
        {"in front of the group", [this] { badge_->SetAnchoredPosition({60, 100}); }},
        {"moved", [&] { group.SetAnchoredPosition(group.AnchoredPosition() + engine::Vector2{7, 3}); }},
        {"grown", [&] { group.SetLocalScale({1.1f, 1.1f}); }},
        {"object hidden", [this] { label_->Owner().SetActive(false); }},
    });
}

TEST_P(FrameCacheTest, AFinishedFadeLeavesNoPictureHeld) {
    struct Case {
        const char* name;
        std::function<void()> finish;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"back at full alpha", [this] { group_->SetAlpha(1.0f); }, [] {}},
        {"held at no alpha", [this] { group_->SetAlpha(0.0f); }, [] {}},
        {"no longer drawn", [this] { group_->Owner().SetActive(false); },
         [this] { group_->Owner().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group_->SetAlpha(0.5f);
        ASSERT_TRUE(DrawBoth());
        ASSERT_TRUE(DrawBoth());
        ASSERT_GT(keptRenderer_->LayerBytes(), 0u) << "a fading group is drawn through its picture";
        c.finish();
        EXPECT_TRUE(DrawBoth());
        EXPECT_EQ(keptRenderer_->LayerBytes(), 0u);
        EXPECT_TRUE(DrawBoth());
        EXPECT_EQ(keptRenderer_->LayerBytes(), 0u) << "and none is made again while it stays so";
        c.undo();
        // A fade that starts again makes its picture anew.
        group_->SetAlpha(0.4f);
        EXPECT_TRUE(DrawBoth());
        EXPECT_GT(keptRenderer_->LayerBytes(), 0u);
        EXPECT_TRUE(DrawBoth());
    }
}

TEST_P(FrameCacheTest, FadingPicturesHoldNoMoreThanOneScreenful) {
    // A second group as big as the screen, fading in front of the first one.
    auto& root = *World().Scenes().FindObject("Canvas");
    auto& cover = root.AddChild("Cover");
    cover.AddComponent<engine::RectTransform>().Stretch();
    auto& coverGroup = cover.AddComponent<engine::CanvasGroup>();
    auto& shade = cover.AddComponent<engine::Image>();
    shade.SetColor({0.1f, 0.1f, 0.5f, 1.0f});
    const std::size_t screenful = static_cast<std::size_t>(Logical.x * Logical.y) * 4;
    group_->SetAlpha(0.5f);
    coverGroup.SetAlpha(0.3f);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(DrawBoth()) << "the group left without a picture is still drawn right";
        EXPECT_GT(keptRenderer_->LayerBytes(), 0u);
        EXPECT_LE(keptRenderer_->LayerBytes(), screenful);
        coverGroup.SetAlpha(0.3f + 0.1f * static_cast<float>(frame));
    }
}

TEST_P(FrameCacheTest, BothWaysOfBlendingShowTheSamePixels) {
    // The same screen drawn by a renderer that blends the other way, frame after frame of a fade.
    std::string error;
    auto other = app::Display::OpenOffscreen(Logical, error);
    ASSERT_TRUE(other) << error;
    const Blending otherWay = GetParam() == Blending::InTheFrame ? Blending::BySdl : Blending::InTheFrame;
    app::Renderer otherRenderer(other->Renderer(), fonts_, FrameFor(*other, otherWay));
    for (const float alpha : {0.95f, 0.8f, 0.5f, 0.502f, 0.3f, 0.1f, 0.01f, 0.999f}) {
        SCOPED_TRACE(alpha);
        group_->SetAlpha(alpha);
        ASSERT_TRUE(DrawBoth());
        const app::Display::Frame frame = other->BeginFrame({0, 0, Logical.x, Logical.y});
        otherRenderer.Draw(World().Scenes(), Logical, frame.pixels, frame.kept);
        other->EndFrame();
        EXPECT_TRUE(other->ReadFrame().rgba == kept_->ReadFrame().rgba);
    }
}

TEST_P(FrameCacheTest, FadingGroupsStackedOnEachOtherShowEveryChange) {
    // A second small group fading in front of the first one, over part of it.
    auto& root = *World().Scenes().FindObject("Canvas");
    auto& front = root.AddChild("Front");
    scenes::ui::Place(front, {150, 250, 160, 160});
    auto& frontGroup = front.AddComponent<engine::CanvasGroup>();
    auto& card = Square(front, "Card", {0, 0, 160, 160}, {30, 200, 250, 255});
    Square(front, "Spot", {40, 40, 60, 60}, {250, 250, 250, 255});
    group_->SetAlpha(0.5f);
    frontGroup.SetAlpha(0.6f);
    ExpectEachChangeDrawnAlike({
        {"front alpha", [&] { frontGroup.SetAlpha(0.3f); }},
        {"back alpha", [this] { group_->SetAlpha(0.7f); }},
        {"both", [&] {
             frontGroup.SetAlpha(0.55f);
             group_->SetAlpha(0.25f);
         }},
        {"front alpha again", [&] { frontGroup.SetAlpha(0.8f); }},
        {"front content", [&] { card.SetColor({1.0f, 0.5f, 0.5f, 1.0f}); }},
        {"back content", [this] { label_->SetText("Titanic"); }},
        {"front alpha after a change", [&] { frontGroup.SetAlpha(0.4f); }},
        {"front done", [&] { frontGroup.SetAlpha(1.0f); }},
        {"front fades again", [&] { frontGroup.SetAlpha(0.6f); }},
    });
}

TEST_P(FrameCacheTest, WhatAnOpaquePanelInFrontCoversIsRightWhenLeftAsItWas) {
    // A plain panel over part of the fading group, with a label and a picture on it.
    auto& root = *World().Scenes().FindObject("Canvas");
    auto& panelObject = root.AddChild("Cover");
    scenes::ui::Place(panelObject, {0, 100, 250, 120});
    auto& cover = panelObject.AddComponent<engine::Image>();
    cover.SetColor({0.3f, 0.2f, 0.5f, 1.0f});
    auto& captionObject = panelObject.AddChild("Caption");
    scenes::ui::Place(captionObject, {10, 10, 230, 60});
    auto& caption = captionObject.AddComponent<engine::Text>();
    caption.SetText("Alien");
    caption.SetFontSize(30);
    auto& spot = Square(panelObject, "Spot", {200, 80, 30, 30}, {250, 250, 0, 255});
    auto& place = *panelObject.GetComponent<engine::RectTransform>();
    group_->SetAlpha(0.7f);
    ExpectEachChangeDrawnAlike({
        {"the group's alpha", [this] { group_->SetAlpha(0.4f); }},
        {"the caption on the panel", [&] { caption.SetText("Aliens"); }},
        {"the group's alpha again", [this] { group_->SetAlpha(0.2f); }},
        {"the picture on the panel", [&] { spot.SetColor({0.1f, 1.0f, 1.0f, 1.0f}); }},
        {"the panel's colour", [&] { cover.SetColor({0.6f, 0.2f, 0.2f, 1.0f}); }},
        {"the panel moved", [&] { place.SetAnchoredPosition(place.AnchoredPosition() + engine::Vector2{9, 5}); }},
        {"the group's alpha once more", [this] { group_->SetAlpha(0.9f); }},
        {"the panel half seen through", [&] { cover.SetColor({0.6f, 0.2f, 0.2f, 0.5f}); }},
        {"the group done", [this] { group_->SetAlpha(1.0f); }},
        {"the label under the panel", [this] { label_->SetText("Titanic"); }},
    });
}

INSTANTIATE_TEST_SUITE_P(Blending, FrameCacheTest,
                         testing::Values(Blending::InTheFrame, Blending::BySdl, Blending::InAWindow),
                         [](const testing::TestParamInfo<Blending>& param) {
                             switch (param.param) {
                                 case Blending::InTheFrame: return "InTheFrame";
                                 case Blending::BySdl: return "BySdl";
                                 case Blending::InAWindow: break;
                             }
                             return "InAWindow";
                         });

/// The frame of a window is kept only while the window keeps its size.
TEST(DisplayFrameTest, AResizedWindowDrawsItsFrameWhole) {
    app::SdlSession sdl(true);
    std::string error;
    auto display = app::Display::OpenWindow("test", Logical, error);
    ASSERT_TRUE(display) << error;
    const engine::Rect viewport{0, 0, 180, 320};
    EXPECT_FALSE(display->BeginFrame(viewport).kept);
    display->EndFrame();
    EXPECT_TRUE(display->BeginFrame(viewport).kept);
    display->EndFrame();
    const app::Display::Frame resized = display->BeginFrame({0, 0, 90, 160});
    EXPECT_FALSE(resized.kept);
    EXPECT_EQ(resized.pixels.x, 90);
    display->EndFrame();
    EXPECT_TRUE(display->BeginFrame({0, 0, 90, 160}).kept);
}

/// The viewport's pixels as the window shows them (its renderer is the software one without a
/// display), RGBA rows.
std::vector<std::uint8_t> WindowPixels(const app::Display& display, const SDL_Rect& viewport) {
    SDL_Surface* surface = SDL_GetWindowSurface(display.Window());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(viewport.w) * static_cast<std::size_t>(viewport.h) * 4);
    if (!surface) return {};
    const auto* first = static_cast<const std::uint8_t*>(surface->pixels) + viewport.y * surface->pitch +
                        viewport.x * surface->format->BytesPerPixel;
    SDL_ConvertPixels(viewport.w, viewport.h, surface->format->format, first, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                      rgba.data(), viewport.w * 4);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the screen is opaque
    return rgba;
}

/// A window shows each frame as it was drawn (the pixels a headless game reads back), also where
/// blending left its alpha under full, after a frame that redrew only a part, and when it is only
/// shown again.
TEST(DisplayFrameTest, TheWindowShowsTheFrameAsDrawn) {
    app::SdlSession sdl(true);
    std::string error;
    auto display = app::Display::OpenWindow("test", Logical, error);
    ASSERT_TRUE(display) << error;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(display->Window(), &w, &h);
    // Letterboxed: bars at the sides.
    const SDL_Rect viewport{10, 0, w - 20, h};
    SDL_Renderer* renderer = display->Renderer();
    const auto paint = [renderer](const SDL_Rect& rect, SDL_Color c) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer, &rect);
    };
    const engine::Rect view{static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                            static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    display->BeginFrame(view);
    paint({0, 0, viewport.w, viewport.h}, {10, 20, 30, 255});
    paint({20, 20, 50, 50}, {200, 100, 50, 128});
    display->EndFrame();
    EXPECT_EQ(WindowPixels(*display, viewport), display->ReadFrame().rgba) << "the first frame";

    EXPECT_TRUE(display->BeginFrame(view).kept);
    const SDL_Rect part{40, 60, 30, 40};
    paint(part, {0, 255, 0, 255});
    display->EndFrame(&part);
    EXPECT_EQ(WindowPixels(*display, viewport), display->ReadFrame().rgba) << "a frame that redrew a part";

    const SDL_Rect nothing{0, 0, 0, 0};
    display->EndFrame(&nothing);
    EXPECT_EQ(WindowPixels(*display, viewport), display->ReadFrame().rgba) << "the frame shown again";
}

}  // namespace
