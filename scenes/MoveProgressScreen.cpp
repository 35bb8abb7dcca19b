/*
 * Builds the popup that carries progress between machines as a text code. BuildPopup lays the card
 * out from top to bottom and wires its buttons to a MoveProgress component on the popup, through
 * handles that each callback tests before use. A code goes from the field through
 * MoveProgress::Check to a confirm panel, and only the replace button there calls Import. The
 * game's own code goes the other way, from ExportCode to the label and the clipboard. The popup
 * object is hidden rather than destroyed, so an activation callback clears what the last visit
 * left.
 */
#include "scenes/MoveProgressScreen.h"

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "game/localisation/ORBTranslation.h"
#include "game/rewards/VFQFillWithRandomValueText.h"
#include "game/ui/CallOnActivate.h"
#include "game/ui/MoveProgress.h"
#include "scenes/Navigation.h"
#include "scenes/PopupScenes.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

namespace pal = palette;

constexpr float CardWidth = 640.0f;
constexpr float Pad = 36.0f;
// The width left between the two side margins: 640 - 2 * 36 = 568.
constexpr float Inner = CardWidth - 2 * Pad;
constexpr float Gap = 16.0f;
constexpr float CardHeight = 970.0f;

// A key with no translation comes back as it is, so a label shows the key rather than nothing.
std::string Translated(const std::string& key) { return ORBTranslation::Instance().Translate(key).value_or(key); }

/// What a code field keeps of typed text: letters and digits in capitals, the dashes and spaces
/// that group them.
std::string CodeCharacters(const std::string& typed) {
    // Typing "ab-1_2 c" leaves "AB-12 C": the letters are raised, the underscore is dropped, and
    // the dash and the space stay where they were.
    std::string kept;
    for (char c : typed) {
        // The character functions of <cctype> are undefined for negative values, which a plain
        // char can hold for bytes above 127, so each byte is made unsigned first.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) kept += static_cast<char>(std::toupper(u));
        if (c == '-' || c == ' ') kept += c;
    }
    return kept;
}

void BuildPopup(engine::Scene& scene, engine::SceneObject& popup) {
    (void)scene;
    auto& dim = ui::Layer(popup, "Dim").AddComponent<engine::Image>();
    dim.SetColor(pal::Dim);
    auto& card = ui::Panel(popup, "Card",
                           {ui::CentredX(CardWidth), (pal::ScreenHeight - CardHeight) * 0.5f, CardWidth, CardHeight},
                           pal::Panel, pal::CardRadius, true)
                     .Owner();
    // The component sits on the popup itself, and the callbacks below reach it through this one
    // handle.
    auto& move = popup.AddComponent<MoveProgress>();
    const engine::Handle<MoveProgress> self(&move);

    // The running top edge of the next element. Each step adds the height just used plus a gap:
    // the title starts at 32 and is 60 high, so adding 68 puts the text at 100. A change to an
    // element's height needs the same change to the step after it.
    float y = 32;
    ui::TranslatedLabel(card, "Title", {Pad, y, Inner, 60}, "MOVE_PROGRESS", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    y += 68;
    ui::TranslatedLabel(card, "Text", {Pad, y, Inner, 84}, "MOVE_PROGRESS_TEXT", pal::SmallSize, pal::Muted,
                        ui::Align::UpperCenter);
    y += 94;

    // This game's code.
    const float showWidth = Inner * 0.62f;
    // The two buttons share one row: show takes 62% of 568, about 352, and copy takes what remains
    // after the gap of 16, about 200.
    auto show = ui::TranslatedButton(card, "Show", {Pad, y, showWidth, pal::ButtonHeight}, "MOVE_SHOW_CODE");
    auto copy = ui::TranslatedButton(card, "Copy", {Pad + showWidth + Gap, y, Inner - showWidth - Gap, pal::ButtonHeight},
                                     "MOVE_COPY", pal::PanelRaised, pal::Text);
    y += pal::ButtonHeight + Gap;
    auto& code = ui::Label(card, "Code", {Pad, y, Inner, 110}, "", pal::HeadingSize, pal::Accent,
                           ui::Align::MiddleCenter, true);
    code.SetWrap(true);
    y += 120;
    const engine::Handle<engine::Text> codeText(&code);
    // The code is exported at the tap and not when the popup is built, so it carries the progress
    // of that moment.
    show.button.OnClick().Add([self, codeText] {
        if (!self || !codeText) return;
        const std::string exported = self->ExportCode();
        codeText->SetText(exported);
        engine::Log::Info("Progress code shown: " + exported);
    });

    // A code from another machine.
    ui::TranslatedLabel(card, "Caption", {Pad, y, Inner, 44}, "MOVE_ENTER_CODE", pal::BodySize, pal::Muted,
                        ui::Align::MiddleLeft, true);
    y += 52;
    auto& fieldBox = ui::Panel(card, "Field", {Pad, y, Inner, 120}, pal::PanelRaised, 20, true).Owner();
    auto& fieldText = ui::Label(fieldBox, "Text", {16, 8, Inner - 32, 104}, "", pal::BodySize, pal::Text,
                                ui::Align::MiddleLeft);
    fieldText.SetWrap(true);
    auto& field = fieldBox.AddComponent<engine::InputField>();
    field.text = &fieldText;
    field.placeholder = Translated("MOVE_FIELD_HINT");
    // Twice the symbols of the longest code, which leaves room for the dashes and spaces that the
    // filter lets through.
    field.maxLength = ProgressCode::MAX_SYMBOLS * 2;
    // The filter raises letters to capitals as they are entered, so a code may be typed in small
    // letters.
    field.filter = CodeCharacters;
    const engine::Handle<engine::InputField> input(&field);
    y += 136;
    const float pasteWidth = Inner * 0.38f;
    auto paste = ui::TranslatedButton(card, "Paste", {Pad, y, pasteWidth, pal::ButtonHeight}, "MOVE_PASTE",
                                      pal::PanelRaised, pal::Text);
    auto use = ui::TranslatedButton(card, "Import", {Pad + pasteWidth + Gap, y, Inner - pasteWidth - Gap, pal::ButtonHeight},
                                    "MOVE_IMPORT");
    y += pal::ButtonHeight + Gap;
    auto& message = ui::Label(card, "Message", {Pad, y, Inner, 84}, "", pal::SmallSize, pal::Text,
                              ui::Align::MiddleCenter);
    message.SetWrap(true);
    const engine::Handle<engine::Text> said(&message);
    y += 94;
    auto close = ui::TranslatedButton(card, "Close", {Pad, y, Inner, pal::ButtonHeight}, "CLOSE", pal::PanelRaised,
                                      pal::Text);
    close.button.OnClick().Add([popup = engine::Handle<engine::SceneObject>(&popup)] {
        if (popup) popup->SetActive(false);
    });

    // Copy exports the code itself instead of reading the label, so it works without a tap on show
    // first. The label is then set to the same string, so what is seen matches what was copied.
    copy.button.OnClick().Add([self, codeText, said] {
        if (!self || !said) return;
        const std::string exported = self->ExportCode();
        if (codeText) codeText->SetText(exported);
        self->GetWorld().Service<engine::Platform>().CopyTextToClipboard(exported);
        // The message label is shared with the import button, which may have left it in the colour
        // of a refusal.
        said->SetColor(pal::Text);
        said->SetText(Translated("MOVE_COPIED"));
    });
    paste.button.OnClick().Add([input] {
        if (input) input->Paste();
    });

    // Asked before the progress here goes.
    auto& confirm = ui::Panel(card, "Confirm", {0, 0, CardWidth, CardHeight}, pal::Panel, pal::CardRadius, true).Owner();
    ui::TranslatedLabel(confirm, "Title", {Pad, 200, Inner, 64}, "MOVE_CONFIRM_TITLE", pal::TitleSize, pal::Text,
                        ui::Align::MiddleCenter, true);
    auto& question = ui::Label(confirm, "Text", {Pad, 290, Inner, 180}, "", pal::BodySize, pal::Muted,
                               ui::Align::UpperCenter);
    question.SetWrap(true);
    auto replace = ui::TranslatedButton(confirm, "Replace", {Pad, 500, Inner, pal::ButtonHeight}, "MOVE_REPLACE",
                                        pal::Wrong, pal::Text);
    auto cancel = ui::TranslatedButton(confirm, "Cancel", {Pad, 500 + pal::ButtonHeight + Gap, Inner, pal::ButtonHeight},
                                       "CANCEL", pal::PanelRaised, pal::Text);
    // Hidden until a code has passed its check; cancel, replace and each new opening hide it
    // again.
    confirm.SetActive(false);
    const engine::Handle<engine::SceneObject> asking(&confirm);
    const engine::Handle<engine::Text> questionText(&question);

    // The first of two steps: this one only checks the code and asks, and changes no progress. The
    // replace button does the second.
    use.button.OnClick().Add([input, said, asking, questionText] {
        if (!input || !said) return;
        const auto read = MoveProgress::Check(input->Value());
        // A set problem means the code was refused. Its translated reason is shown and the confirm
        // panel stays hidden, so replace cannot be reached with that code.
        if (read.problem) {
            said->SetColor(pal::Wrong);
            said->SetText(Translated(std::string(ProgressCode::ProblemKey(*read.problem))));
            return;
        }
        // Takes away an earlier refusal, which would otherwise be there again after a cancel.
        said->SetText("");
        // The question names the level held in the code: for a code at level 12, the placeholder
        // in the translated text becomes "12".
        if (questionText)
            questionText->SetText(VFQFillWithRandomValueText::FillPlaceholder(
                Translated("MOVE_CONFIRM_TEXT"), std::to_string(ProgressCode::LevelOf(read.values))));
        if (asking) asking->SetActive(true);
    });
    cancel.button.OnClick().Add([asking] {
        if (asking) asking->SetActive(false);
    });
    replace.button.OnClick().Add([self, input, said, asking] {
        // The panel goes before the import is tried, so the card is back in view whether the
        // import works or not.
        if (asking) asking->SetActive(false);
        if (!self || !input) return;
        // The field is read again because the values checked by the import button were not kept.
        // They are needed here for the level in the closing message.
        const auto read = MoveProgress::Check(input->Value());
        // Import reports failure by returning false; the message is then left as it was and no
        // success is claimed.
        if (!self->Import(input->Value())) return;
        if (said) {
            said->SetColor(pal::Right);
            // The level shown is at least 1, so a code whose level is 0 is announced as level 1.
            said->SetText(VFQFillWithRandomValueText::FillPlaceholder(
                Translated("MOVE_DONE"), std::to_string(std::max(1, ProgressCode::LevelOf(read.values)))));
        }
    });
    // The listener closes the settings and shows the menu anew so that it reads the imported
    // progress. It does not hide this popup, so the message above can still be read.
    move.onImported.Add(BackToFreshMenu);

    // Each opening starts clean: no code shown, nothing typed, nothing said.
    popup.AddComponent<CallOnActivate>().callOnActivate.Add([codeText, input, said, asking] {
        // Close only deactivates the popup, so without this a later opening would still show the
        // old code, the typed text or an open confirm panel. Every handle is tested on its own, so
        // one missing part does not stop the others from being cleared.
        if (codeText) codeText->SetText("");
        if (input) input->SetValue("");
        if (said) said->SetText("");
        if (asking) asking->SetActive(false);
    });
}

}  // namespace

void MoveProgressScreen::RegisterPopup() { PopupScenes::SetBuilder(ObjectsNames::UI_MoveProgress, BuildPopup); }

}  // namespace scenes
