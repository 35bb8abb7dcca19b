#include "game/localisation/ORBUIEngineTextTranslated.h"

#include "game/localisation/ORBUITranslatedText.h"

void ORBUIEngineTextTranslated::SetText(std::string text) {
    if (!_translatedText) {
        _translatedText = GetComponent<ORBUITranslatedText>();
        if (_translatedText) {
            _translatedText->_translationKey = text;
            // The lookup writes the text back into this label, now as a later write. A value that
            // gives no text (empty, or the service not ready yet) is shown as written instead of
            // being dropped.
            if (_translatedText->Translate() && _translatedText->Text() == this) return;
        }
    }
    engine::Text::SetText(std::move(text));
}
