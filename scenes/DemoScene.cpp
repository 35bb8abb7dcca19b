/*
 * Builds a playable quiz level on one canvas from constants and two fixed word tables. Build lays
 * out the widgets through Place, Box and Label and keeps handles to the ones that change in a
 * shared LevelState. Each answer button's click passes that state and the button's index to
 * Answer, which colours the button and then either takes a heart or ends the level. Positions are
 * written in a fixed layout measured from the parent's top-left corner, so a widget inside another
 * starts again from 0.
 */
#include "scenes/DemoScene.h"

#include <array>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/graphics/Sprite.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

namespace {

// Takes 0xRRGGBB and scales each byte to 0..1: 0xFFB800 gives 1, 184 / 255 = 0.72 and 0. Bits
// above the lowest 24 are dropped, so transparency comes only from `alpha`.
engine::Color Hex(unsigned rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The palette: a dark cinema night, one amber accent, and right and wrong that also differ by icon.
const engine::Color Backdrop = Hex(0x1E1936);
const engine::Color BackdropLow = Hex(0x0D0B17);
const engine::Color Panel = Hex(0x2E2752);
const engine::Color Accent = Hex(0xFFB800);
const engine::Color Right = Hex(0x22A06B);
const engine::Color Wrong = Hex(0xC8394C);
const engine::Color Card = Hex(0xF6F4FF);
const engine::Color Muted = Hex(0xB8B2D8);

/// A child laid out from the parent's top-left corner, pivot in the middle so it scales in place.
engine::RectTransform& Place(engine::SceneObject& object, float x, float y, float width, float height) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.5f});
    // The pivot is the centre, so the corner given by the caller is moved by half the size: x 50
    // with width 620 puts the centre at 360.
    rect.SetAnchoredPosition({x + width * 0.5f, y + height * 0.5f});
    rect.SetSizeDelta({width, height});
    return rect;
}

// Returns the image rather than the object; callers reach the object through Owner() to put
// children inside the box, whose positions then count from the box's corner.
engine::Image& Box(engine::SceneObject& parent, const std::string& name, engine::Rect at, engine::Color color,
                   float radius) {
    auto& object = parent.AddChild(name);
    Place(object, at.x, at.y, at.width, at.height);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    return image;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string text, int size,
                    engine::Color color, engine::Text::Alignment alignment, bool bold = false) {
    auto& object = parent.AddChild(name);
    Place(object, at.x, at.y, at.width, at.height);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(bold);
    return label;
}

/// A tall two-colour gradient; the front end's filtering stretches it smoothly over the screen.
std::shared_ptr<engine::Sprite> Gradient(engine::Color top, engine::Color bottom) {
    // The colour changes only from row to row, so two columns are enough. Dividing by Height - 1
    // makes the last row 63 / 63 = 1, so both end colours appear in full.
    constexpr int Height = 64;
    auto texture = std::make_shared<engine::Texture>(2, Height);
    texture->SetName("DemoBackdrop");
    for (int y = 0; y < Height; ++y) {
        const auto c = engine::Color::Lerp(top, bottom, static_cast<float>(y) / (Height - 1)).ToColor32();
        texture->SetPixel(0, y, c);
        texture->SetPixel(1, y, c);
    }
    texture->Apply();
    return engine::Sprite::Whole(texture);
}

// The films stand in button order, top to bottom. Both languages must keep the right film at the
// same index, because RightAnswer serves both tables.
struct Words {
    const char* level;
    const char* question;
    std::array<const char*, 4> films;
};
const Words Spanish{"NIVEL 12", "¿De qué película es?", {"Titanic", "Tiburón", "Parque Jurásico", "Buscando a Nemo"}};
const Words English{"LEVEL 12", "Which film is it from?", {"Titanic", "Jaws", "Jurassic Park", "Finding Nemo"}};
// Counted from 0, so this is the second film, Tiburón or Jaws, which goes with the shark on the
// card. Moving the films or changing the picture means changing this too.
constexpr int RightAnswer = 1;

/// What a level of the demo remembers while it is played.
struct LevelState {
    // These three arrays share one index: entry i of each belongs to answer button i. Build fills
    // them and Answer reads them, testing each handle before use.
    std::array<engine::Handle<engine::Button>, 4> answers;
    std::array<engine::Handle<engine::Image>, 4> backgrounds;
    std::array<engine::Handle<engine::SceneObject>, 4> icons;
    std::array<engine::Handle<engine::Text>, 3> hearts;
    engine::Handle<engine::Text> coins;
    engine::Handle<engine::Image> progress;
    // Starts at the number of hearts. It is also one past the index of the last full heart, which
    // Answer relies on when it fades one.
    int lives = 3;
    bool done = false;
};

// Marks the tapped button for a right or a wrong answer alike, then splits: a wrong one costs a
// heart and leaves the level open, the right one closes it. `index` addresses the arrays directly,
// so it must be 0 to 3.
void Answer(LevelState& state, int index) {
    if (state.done) return;
    const bool right = index == RightAnswer;
    if (auto* background = state.backgrounds[index].Get()) background->SetColor(right ? Right : Wrong);
    if (auto* icon = state.icons[index].Get()) icon->SetActive(true);
    // Locks the tapped button at once, so that the same wrong answer cannot cost a second heart.
    if (auto* answer = state.answers[index].Get()) answer->SetInteractable(false);
    if (!right) {
        if (state.lives > 0) {
            // Lowered first, so the new count is the index of the heart to fade: from 3 lives it
            // becomes 2 and the third heart dims. Three wrong answers use up the three hearts, and
            // the right button still works at 0.
            --state.lives;
            if (auto* heart = state.hearts[state.lives].Get()) heart->SetColor({1, 1, 1, 0.25f});
        }
        return;
    }
    state.done = true;
    // Fixed results, not sums: the coins go from the 250 written by Build to 260, and the bar from
    // 0.62 to 0.7. Changing the starting values there means changing these.
    if (auto* coins = state.coins.Get()) coins->SetText("🪙 260");
    if (auto* progress = state.progress.Get()) progress->SetFillAmount(0.7f);
    // Locks the untried buttons as well; they keep their colour, because Build gives disabled
    // buttons a white tint.
    for (auto& other : state.answers) {
        if (auto* button = other.Get()) button->SetInteractable(false);
    }
}

}  // namespace

void DemoScene::Build(engine::Scene& scene) {
    const bool spanish = scene.GetWorld().Service<engine::Platform>().DeviceLanguage() == "es";
    const Words& words = spanish ? Spanish : English;
    // Shared because the click handlers run long after this call has returned; each of them holds
    // a reference that keeps the state alive.
    auto state = std::make_shared<LevelState>();
    using A = engine::Text::Alignment;

    auto& root = scene.CreateObject("DemoCanvas");
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>();

    auto& backdrop = root.AddChild("Backdrop");
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().SetSprite(Gradient(Backdrop, BackdropLow));

    for (int i = 0; i < 3; ++i) {
        // The hearts start at x 28, 82 and 136: each is 52 wide with a gap of 2.
        const float x = 28.0f + 54.0f * static_cast<float>(i);
        state->hearts[i] = &Label(root, "Heart" + std::to_string(i + 1), {x, 34, 52, 60}, "❤️", 38,
                                  engine::Color::White(), A::MiddleCenter);
    }
    Label(root, "Level", {210, 30, 300, 64}, words.level, 34, engine::Color::White(), A::MiddleCenter, true);
    state->coins = &Label(root, "Coins", {470, 30, 220, 64}, "🪙 250", 32, Accent, A::MiddleRight, true);

    auto& track = Box(root, "Progress", {40, 108, 600, 22}, Panel, 11);
    // A child of the track, so it starts at 0, 0 and covers it fully. The fill amount then decides
    // how much shows: 0.62 of 600 is 372. Progress changes through that amount, never through the
    // width.
    auto& fill = Box(track.Owner(), "ProgressFill", {0, 0, 600, 22}, Accent, 11);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.62f);
    state->progress = &fill;
    Label(root, "Trophy", {646, 92, 56, 56}, "🏆", 36, engine::Color::White(), A::MiddleCenter);

    // Created before the card so that it lies beneath it, 6 to the right and 12 lower, which
    // leaves a dark edge showing on those two sides.
    Box(root, "CardShadow", {86, 172, 560, 460}, Hex(0x000000, 0.35f), 40);
    auto& card = Box(root, "Card", {80, 160, 560, 460}, Card, 40);
    Label(card.Owner(), "Picture", {0, 0, 560, 460}, "🦈", 250, engine::Color::White(), A::MiddleCenter);
    Label(root, "Question", {40, 640, 640, 52}, words.question, 28, Muted, A::MiddleCenter);

    for (int i = 0; i < 4; ++i) {
        // The rows start at 712, 828, 944 and 1060: each is 96 high with 20 between them.
        const float y = 712.0f + 116.0f * static_cast<float>(i);
        auto& background = Box(root, "Answer" + std::to_string(i + 1), {50, y, 620, 96}, Panel, 30);
        auto& object = background.Owner();
        auto& button = object.AddComponent<engine::Button>();
        button.SetTargetGraphic(&background);
        // An answered button keeps its full colour; only the press darkens it for a moment.
        engine::TransitionColors colors;
        colors.disabled = engine::Color::White();
        button.SetColors(colors);
        Label(object, "Title", {40, 0, 480, 96}, words.films[static_cast<std::size_t>(i)], 36, engine::Color::White(),
              A::MiddleLeft, true);
        auto& icon = Label(object, "Icon", {536, 14, 68, 68}, i == RightAnswer ? "✅" : "❌", 40, engine::Color::White(),
                           A::MiddleCenter);
        // The tick or cross is chosen now but stays hidden until Answer switches the object on,
        // which is why the state keeps the object and not the text.
        icon.Owner().SetActive(false);
        state->answers[i] = &button;
        state->backgrounds[i] = &background;
        state->icons[i] = &icon.Owner();
        // `i` is copied into the handler, so each button keeps its own index after the loop has
        // moved on.
        button.OnClick().Add([state, i] { Answer(*state, i); });
    }

    Label(root, "StarIcon", {214, 1170, 72, 72}, "⭐", 44, engine::Color::White(), A::MiddleCenter);
    Label(root, "StarCount", {290, 1176, 70, 60}, "3", 34, Accent, A::MiddleLeft, true);
    Label(root, "GlassesIcon", {396, 1170, 72, 72}, "👓", 44, engine::Color::White(), A::MiddleCenter);
    Label(root, "GlassesCount", {472, 1176, 70, 60}, "2", 34, Accent, A::MiddleLeft, true);
}

}  // namespace scenes
