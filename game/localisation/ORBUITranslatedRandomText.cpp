/*
 * Shows the translation of one key drawn at random from a list. The draw is made anew on each
 * Translate, so a reactivation or a language change may bring up a different key.
 */
#include "game/localisation/ORBUITranslatedRandomText.h"

#include "engine/core/World.h"
#include "game/localisation/ORBTranslation.h"

void ORBUITranslatedRandomText::SetTranslationKey(std::vector<std::string> keys) {
    _translationKeys = std::move(keys);
    Translate();
}

std::optional<std::string> ORBUITranslatedRandomText::RandomTranslationKey() const {
    if (_translationKeys.empty()) return std::nullopt;
    // Range excludes its maximum, so three keys give an index from 0 to 2.
    const int index = GetWorld().GetRandom().Range(0, static_cast<int>(_translationKeys.size()));
    return _translationKeys[static_cast<std::size_t>(index)];
}

bool ORBUITranslatedRandomText::Translate() {
    const std::optional<std::string> key = RandomTranslationKey();
    // An empty list yields no text, which leaves the label alone and, on activation, leads to the
    // one retry at the end of the frame.
    return ShowTranslation(key ? ORBTranslation::Instance().Translate(*key) : std::nullopt);
}

void ORBUITranslatedRandomText::OnEnable() { TranslateOrRetryAtEndOfFrame(); }
