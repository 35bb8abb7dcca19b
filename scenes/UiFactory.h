#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/ORBPackageable.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/store/ORBStoreManager.h"
#include "scenes/Palette.h"

/// The pieces every screen is made of, so that a scene builder reads as its layout. Rectangles
/// are in logical pixels from the parent's top-left corner, y down; every piece scales and turns
/// about its centre.
namespace scenes::ui {

using Align = engine::Text::Alignment;

/// A rounded button with its background and its label.
struct ButtonParts {
    engine::Button& button;
    engine::Image& background;
    engine::Text& label;
    /// The label's translator; none when the button shows fixed text (an emoji, a number).
    ORBUITranslatedText* translated = nullptr;
};

/// The x that centres something `width` wide on the screen.
constexpr float CentredX(float width) { return (palette::ScreenWidth - width) * 0.5f; }

/// Sizes and places `object` at `at` inside its parent's rectangle.
engine::RectTransform& Place(engine::SceneObject& object, engine::Rect at);

/// A full-screen canvas root, drawn in `sortingOrder`, with a UI group for fades and locks.
engine::SceneObject& Canvas(engine::Scene& scene, const std::string& name, int sortingOrder, bool active = true);
/// A child that fills its parent (backdrops, overlays, groups of a screen).
engine::SceneObject& Layer(engine::SceneObject& parent, const std::string& name);
/// The dark cinema gradient over the whole parent.
engine::Image& Backdrop(engine::SceneObject& parent);

/// A plain rounded rectangle; it catches taps only when `catchesTaps`.
engine::Image& Panel(engine::SceneObject& parent, const std::string& name, engine::Rect at, engine::Color color,
                     float radius, bool catchesTaps = false);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string text, int size,
                    engine::Color color = palette::Text, Align alignment = Align::MiddleCenter, bool bold = false);
/// A label that shows the text of `key` in the player's language.
ORBUITranslatedText& TranslatedLabel(engine::SceneObject& parent, const std::string& name, engine::Rect at,
                                     std::string key, int size, engine::Color color = palette::Text,
                                     Align alignment = Align::MiddleCenter, bool bold = false);
/// Makes `label` show the text of `key` in the player's language.
ORBUITranslatedText& Translate(engine::Text& label, std::string key);
/// Makes `label` show the quantity of `item`, refreshed on every change `store` is told of.
void ShowQuantity(engine::Text& label, ORBPackageable& item, ORBStoreManager* store);
/// A small pill with an item's icon and its quantity, for the player to see a prize arrive.
void SmallCounter(engine::SceneObject& parent, const std::string& name, engine::Rect at, ORBPackageable& item,
                  ORBStoreManager& store);
/// A big emoji drawn as text (icons of popups and counters).
engine::Text& Icon(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string emoji, int size);

/// A rounded button whose label is the text of `key`; at least ButtonHeight tall.
ButtonParts TranslatedButton(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string key,
                             engine::Color color = palette::Accent, engine::Color textColor = palette::OnAccent);
/// A rounded button with fixed text (an emoji or a number).
ButtonParts TextButton(engine::SceneObject& parent, const std::string& name, engine::Rect at, std::string text,
                       int size, engine::Color color = palette::Panel, engine::Color textColor = palette::Text);

/// Puts `emoji` at the button's left end and centres the label in the space left beside it.
void AddLeadingIcon(const ButtonParts& parts, std::string emoji, int size);

/// A picture made of a vertical gradient, smooth once the front end stretches it.
std::shared_ptr<engine::Sprite> Gradient(engine::Color top, engine::Color bottom);

}  // namespace scenes::ui
