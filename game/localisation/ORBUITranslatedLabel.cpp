/*
 * Finds the label on first use, keeps it, and writes looked-up or ready texts into it. Subclasses
 * supply Translate and pass its result through ShowTranslation.
 */
#include "game/localisation/ORBUITranslatedLabel.h"

void ORBUITranslatedLabel::TranslatedText(const std::string& text) {
    if (!_text) _text = FindText();
    if (_text) _text->SetText(text);
}

engine::Text* ORBUITranslatedLabel::FindText() { return GetComponent<engine::Text>(); }

bool ORBUITranslatedLabel::ShowTranslation(std::optional<std::string> text) {
    if (!_text) _text = FindText();
    if (!_text) return text.has_value();
    // The hook may replace the text or reset it to none; in the latter case the label stays as it
    // was and the result is false.
    ProcessTranslatedText(text);
    if (text) _text->SetText(*text);
    return text.has_value();
}

void ORBUITranslatedLabel::TranslateOrRetryAtEndOfFrame() {
    if (!Translate()) StartRoutine(TranslateAtEndOfFrame());
}

engine::Routine ORBUITranslatedLabel::TranslateAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();
    // The result is ignored, so there is a single retry and no loop when the text is still not
    // available.
    Translate();
}
