#include "scenes/SettingsRows.h"

#include <functional>
#include <string>
#include <vector>

#include "game/localisation/LanguageChoice.h"
#include "game/localisation/ORBTranslation.h"
#include "game/ui/CallOnActivate.h"
#include "game/ui/TextSizeChoice.h"
#include "scenes/Navigation.h"
#include "scenes/SoundSwitch.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;
using engine::Rect;

constexpr float RowHeight = pal::ButtonHeight;
/// The share of a row its name takes; the choices share the rest.
constexpr float NameShare = 0.36f;

/// Paints a choice as chosen (the accent) or not.
void Paint(engine::Image& background, engine::Text& label, bool chosen) {
    background.SetColor(chosen ? pal::Accent : pal::PanelRaised);
    label.SetColor(chosen ? pal::OnAccent : pal::Text);
}

struct Choice {
    std::string name;
    std::string text;  ///< a text key, or the text itself when not `translated`
    bool translated;
    std::function<void()> choose;
    std::function<bool()> chosen;
};

/// A row with its name on the left and two or more choices on the right; the chosen one is painted
/// each time the popup shows and after every tap.
void ChoiceRow(engine::SceneObject& card, const std::string& name, const char* key, Rect at,
               const std::vector<Choice>& choices) {
    auto& row = card.AddChild(name);
    ui::Place(row, at);
    ui::TranslatedLabel(row, "Name", {0, 0, at.width * NameShare, at.height}, key, pal::BodySize, pal::Muted,
                        ui::Align::MiddleLeft, true);
    const float left = at.width * NameShare;
    const float width = (at.width - left - 12.0f * static_cast<float>(choices.size() - 1)) /
                        static_cast<float>(choices.size());

    struct Painted {
        engine::Handle<engine::Image> background;
        engine::Handle<engine::Text> label;
        std::function<bool()> chosen;
    };
    auto painted = std::make_shared<std::vector<Painted>>();
    const auto repaint = [painted] {
        for (const Painted& p : *painted) {
            if (p.background && p.label) Paint(*p.background, *p.label, p.chosen());
        }
    };
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Choice& choice = choices[i];
        const Rect place{left + static_cast<float>(i) * (width + 12.0f), 0, width, at.height};
        auto parts = choice.translated ? ui::TranslatedButton(row, choice.name, place, choice.text)
                                       : ui::TextButton(row, choice.name, place, choice.text, pal::BodySize);
        parts.label.SetFontSize(pal::BodySize);
        parts.label.GetRectTransform()->SetSizeDelta({width - 16.0f, at.height});
        painted->push_back({&parts.background, &parts.label, choice.chosen});
        parts.button.OnClick().Add([choose = choice.choose, repaint] {
            choose();
            repaint();
        });
    }
    row.AddComponent<CallOnActivate>().callOnActivate.Add(repaint);
}

bool Speaks(const char* language) { return ORBTranslation::Instance().ActualLanguage() == language; }

/// A full-width button that opens a popup of the settings.
void OpenerRow(engine::SceneObject& card, const std::string& name, const char* key, const char* icon, Rect at,
               ObjectsNames popup) {
    auto parts = ui::TranslatedButton(card, name, at, key, pal::PanelRaised, pal::Text);
    parts.label.SetFontSize(pal::BodySize);
    ui::AddLeadingIcon(parts, icon, 38);
    OpenOnClick(parts.button, popup);
}

}  // namespace

float SettingsRows::Height() { return static_cast<float>(Count) * (RowHeight + Gap); }

float SettingsRows::Add(engine::SceneObject& card, float x, float y, float width) {
    // Each language is named in itself, so a player lost in the other one still finds theirs.
    ChoiceRow(card, "Language", "LANGUAGE", {x, y, width, RowHeight},
              {{"Spanish", "Español", false, [] { LanguageChoice::Choose(ORBTranslation::SPANISH_LANGUAGE); },
                [] { return Speaks(ORBTranslation::SPANISH_LANGUAGE); }},
               {"English", "English", false, [] { LanguageChoice::Choose(ORBTranslation::DEFAULT_LANGUAGE); },
                [] { return Speaks(ORBTranslation::DEFAULT_LANGUAGE); }}});
    y += RowHeight + Gap;
    ChoiceRow(card, "TextSize", "TEXT_SIZE", {x, y, width, RowHeight},
              {{"Normal", "TEXT_NORMAL", true, [] { TextSizeChoice::SetLarge(false); },
                [] { return !TextSizeChoice::Large(); }},
               {"Large", "TEXT_LARGE", true, [] { TextSizeChoice::SetLarge(true); },
                [] { return TextSizeChoice::Large(); }}});
    y += RowHeight + Gap;
    auto& sound = SoundSwitchRow(card, {x, y, width, RowHeight});
    // Styled as the rows around it: a muted name, a raised button.
    if (auto* name = card.FindChild("SoundRow/Label")) name->GetComponent<engine::Text>()->SetColor(pal::Muted);
    if (auto* button = sound.Owner().GetComponent<engine::Image>()) button->SetColor(pal::PanelRaised);
    if (sound.crossSound) {
        if (auto* cross = sound.crossSound->GetComponent<engine::Image>()) cross->SetColor(pal::PanelRaised);
    }
    y += RowHeight + Gap;
    OpenerRow(card, "MoveProgress", "MOVE_PROGRESS", "📦", {x, y, width, RowHeight}, ObjectsNames::UI_MoveProgress);
    y += RowHeight + Gap;
    OpenerRow(card, "ResetProgress", "RESET_PROGRESS", "🗑️", {x, y, width, RowHeight},
              ObjectsNames::UI_ResetProgressAreYouSure);
    y += RowHeight + Gap;
    OpenerRow(card, "Credits", "CREDITS", "📜", {x, y, width, RowHeight}, ObjectsNames::UI_Credits);
    return y + RowHeight + Gap;
}

}  // namespace scenes
