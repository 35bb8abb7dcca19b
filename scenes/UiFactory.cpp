/*
 * Builds the scene objects and components that screens are laid out with, each helper resting on
 * simpler ones. Place gives an object its rectangle, Panel and Label add a picture or a text to
 * it, and icons, counters and buttons are put together from those. Both kinds of button come from
 * MakeButton, which leaves the label empty for its caller to fill with a translation key or fixed
 * text.
 */
#include "scenes/UiFactory.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/OnPackageableChangeQuantity.h"
#include "scenes/GameInventory.h"
#include "scenes/GameSounds.h"

namespace scenes::ui {

namespace {

ButtonParts MakeButton(engine::SceneObject& parent, const std::string& name, engine::Rect at, engine::Color color,
                       engine::Color textColor, int textSize) {
    // The height is raised before anything is built from it, so the panel, the corner radius and
    // the label all use the same final value.
    at.height = std::max(at.height, palette::ButtonHeight);
    // The radius stops at half the height, where the ends are full half circles. The panel catches
    // taps because it is the button's own surface.
    auto& background = Panel(parent, name, at, color, std::min(palette::ButtonRadius, at.height * 0.5f), true);
    auto& object = background.Owner();
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    sounds::TapSound(button);
    // The label's rectangle is relative to the button: 300 wide, it starts at 24 and is 252 wide,
    // which leaves 24 on each side.
    auto& label = Label(object, "Label", {24.0f, 0.0f, at.width - 48.0f, at.height}, "", textSize, textColor,
                        Align::MiddleCenter, true);
    label.SetWrap(false);
    return {button, background, label};
}

}  // namespace

// Both anchors sit on one corner and the pivot is the centre, so the anchored position is the
// rectangle's centre: {10, 20, 100, 40} is placed at (60, 40). Each call adds a RectTransform, so
// give it a new object, not one from Layer or Canvas, which already have theirs.
engine::RectTransform& Place(engine::SceneObject& object, engine::Rect at) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({at.x + at.width * 0.5f, at.y + at.height * 0.5f});
    rect.SetSizeDelta({at.width, at.height});
    return rect;
}

engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder, bool active) {
    auto& root = scene.CreateObject(name, active);
    root.AddComponent<engine::RectTransform>().Stretch();
    root.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    root.AddComponent<engine::CanvasGroup>();
    return root;
}

engine::SceneObject& Layer(engine::SceneObject& parent, const std::string& name) {
    auto& layer = parent.AddChild(name);
    layer.AddComponent<engine::RectTransform>().Stretch();
    return layer;
}

engine::Image& Backdrop(engine::SceneObject& parent) {
    auto& image = Layer(parent, "Backdrop").AddComponent<engine::Image>();
    image.SetSprite(Gradient(palette::BackdropTop, palette::BackdropBottom));
    return image;
}

engine::Image& Panel(engine::SceneObject& parent, const std::string& name, engine::Rect at, engine::Color color,
                     float radius, bool catchesTaps) {
    auto& object = parent.AddChild(name);
    Place(object, at);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(catchesTaps);
    return image;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string text, int size,
                    engine::Color color, Align alignment, bool bold) {
    auto& object = parent.AddChild(name);
    Place(object, at);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetBold(bold);
    return label;
}

ORBUITranslatedText& TranslatedLabel(engine::SceneObject& parent, const std::string& name, engine::Rect at,
                                     std::string key, int size, engine::Color color, Align alignment, bool bold) {
    return Translate(Label(parent, name, at, "", size, color, alignment, bold), std::move(key));
}

// The translator goes on the label's own object and is wired through its fields. No text is
// written here, which is why TranslatedLabel can start from an empty label.
ORBUITranslatedText& Translate(engine::Text& label, std::string key) {
    auto& translated = label.Owner().AddComponent<ORBUITranslatedText>();
    translated._text = &label;
    translated._translationKey = std::move(key);
    return translated;
}

void ShowQuantity(engine::Text& label, ORBPackageable& item, ORBStoreManager* store) {
    auto& counter = label.Owner().AddComponent<OnPackageableChangeQuantity>();
    counter.storeManager = store;
    counter.packageables = {&item};
    counter.quantity = &label;
}

void SmallCounter(engine::SceneObject& parent, const std::string& name, engine::Rect at, ORBPackageable& item,
                  ORBStoreManager& store) {
    // The radius of half the height makes the pill's ends round. At 160 x 48 the icon is a 48
    // square from x 8 to 56, and the count runs from 56 to 152, leaving 8 on the right.
    auto& pill = Panel(parent, name, at, palette::PanelRaised, at.height * 0.5f).Owner();
    Icon(pill, "Icon", {8, 0, at.height, at.height}, GameInventory::ItemEmoji(item), 30);
    auto& count = Label(pill, "Count", {at.height + 8, 0, at.width - at.height - 16, at.height}, "", palette::BodySize,
                        palette::Text, Align::MiddleLeft, true);
    ShowQuantity(count, item, &store);
}

engine::Text& Icon(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string emoji, int size) {
    auto& icon = Label(parent, name, at, std::move(emoji), size);
    icon.SetWrap(false);
    return icon;
}

ButtonParts TranslatedButton(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string key,
                             engine::Color color, engine::Color textColor) {
    ButtonParts parts = MakeButton(parent, name, at, color, textColor, palette::HeadingSize);
    // The label in the parts is a reference, so the translator is tied to the button's real label.
    parts.translated = &Translate(parts.label, std::move(key));
    return parts;
}

ButtonParts TextButton(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string text,
                       int size, engine::Color color, engine::Color textColor) {
    ButtonParts parts = MakeButton(parent, name, at, color, textColor, size);
    parts.label.SetText(std::move(text));
    return parts;
}

void AddLeadingIcon(const ButtonParts& parts, std::string emoji, int size) {
    auto* rect = parts.background.GetRectTransform();
    // With both anchors on one point the size delta is the real size, including a height
    // MakeButton raised, so this needs a button placed by Place.
    const engine::Vector2 box = rect->SizeDelta();
    Icon(parts.button.Owner(), "Icon", {16.0f, 0.0f, box.y - 8.0f, box.y}, std::move(emoji), size);
    auto* label = parts.label.GetRectTransform();
    // For a 300 x 80 button the icon covers x 16 to 88, and the label starts at 88 with a width of
    // 188, ending 24 short of the right edge. Its pivot is its centre, so it is placed at (182,
    // 40).
    const float left = box.y + 8.0f;
    const float width = box.x - left - 24.0f;
    label->SetAnchoredPosition({left + width * 0.5f, box.y * 0.5f});
    label->SetSizeDelta({width, box.y});
}

std::shared_ptr<engine::Sprite> Gradient(engine::Color top, engine::Color bottom) {
    constexpr int Height = 64;
    auto texture = std::make_shared<engine::Texture>(2, Height);
    texture->SetName("Gradient");
    for (int y = 0; y < Height; ++y) {
        // Dividing by 63 rather than 64 lets the last row reach the bottom colour exactly. The
        // cast to float matters: whole-number division would give 0 for every row but the last.
        const auto c = engine::Color::Lerp(top, bottom, static_cast<float>(y) / (Height - 1)).ToColor32();
        texture->SetPixel(0, y, c);
        texture->SetPixel(1, y, c);
    }
    texture->Apply();
    return engine::Sprite::Whole(texture);
}

}  // namespace scenes::ui
