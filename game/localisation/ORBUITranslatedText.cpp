/*
 * Shows the text of one key, on activation while the count lasts or whenever code sets a new key.
 */
#include "game/localisation/ORBUITranslatedText.h"

#include "game/localisation/ORBTranslation.h"

void ORBUITranslatedText::SetTranslationKey(std::string key) {
    _translationKey = std::move(key);
    Translate();
}

bool ORBUITranslatedText::Translate() { return ShowTranslation(ORBTranslation::Instance().Translate(_translationKey)); }

void ORBUITranslatedText::OnEnable() {
    if (timesToTranslateOnActivate == 0) return;
    TranslateOrRetryAtEndOfFrame();
    // A failed lookup uses up an activation too.
    if (timesToTranslateOnActivate > 0) --timesToTranslateOnActivate;
}
