#pragma once

#include <string>

#include "game/localisation/ORBUITranslatedLabel.h"

/// Shows the text of one key in a label, in the current language: a text key gives its text, a
/// film ID the film's title, and a key missing from the tables shows as the key itself.
class ORBUITranslatedText : public ORBUITranslatedLabel {
public:
    /// Authored key. Code changes it through SetTranslationKey, which translates at once.
    std::string _translationKey;
    /// Activations that still translate: 0 none, a positive count is used up one per activation,
    /// a negative value translates at every activation. With the default, later activations keep
    /// what the first one showed.
    int timesToTranslateOnActivate = 1;

    const std::string& TranslationKey() const { return _translationKey; }
    /// Stores the key and translates at once, whatever the activation count says.
    void SetTranslationKey(std::string key);

    bool Translate() override;

protected:
    void OnEnable() override;
};
