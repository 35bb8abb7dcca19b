/*
 * Keeps the dictionary of the current language and answers lookups from it. ActualLanguageID
 * settles the language, the installed builder supplies the texts, and onLanguageChanged tells
 * listeners once both are in place. A builder has to be installed before InitLanguage can produce
 * a dictionary, and lookups give no text until there is one.
 */
#include "game/localisation/ORBTranslation.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

void ORBTranslation::InitTranslation() { InitLanguage(ActualLanguageID()); }

void ORBTranslation::InitLanguage(const std::string& actualLanguageID) {
    // When the builder gives none, the previous dictionary is dropped too, and lookups fail with a
    // log line until a later build succeeds.
    _actualLanguajeTranslations = InitActualLanguajeTranslationsData(actualLanguageID);
    _actualLanguage = actualLanguageID;
    // Invoked last, so handlers that translate again already see the new dictionary and language.
    onLanguageChanged.Invoke();
}

void ORBTranslation::InitTranslation(Dictionary dictionary, const std::string& actualLanguage) {
    _actualLanguajeTranslations = std::move(dictionary);
    _actualLanguage = actualLanguage;
    onLanguageChanged.Invoke();
}

std::optional<ORBTranslation::Dictionary> ORBTranslation::InitActualLanguajeTranslationsData(
    const std::string& actualLanguageID) {
    if (!initActualLanguajeTranslationsData) return std::nullopt;
    return initActualLanguajeTranslationsData(actualLanguageID);
}

bool ORBTranslation::IsGameLanguage(const std::string& languageID) {
    return languageID == SPANISH_LANGUAGE || languageID == DEFAULT_LANGUAGE;
}

std::optional<std::string> ORBTranslation::ChosenLanguage() {
    // Without a current world there is no saved game to ask, which counts as no choice.
    if (!engine::World::HasCurrent()) return std::nullopt;
    const std::string stored = engine::World::Current().Prefs().GetString(CHOSEN_LANGUAGE);
    if (!IsGameLanguage(stored)) return std::nullopt;
    return stored;
}

std::string ORBTranslation::ActualLanguageID() const {
    // A stored choice returns before the platform is asked, so the device's language matters only
    // when there is none.
    if (auto chosen = ChosenLanguage()) return *chosen;
    const std::string device = engine::World::Current().Service<engine::Platform>().DeviceLanguage();
    // The device's code is lower case while the game's ID is not: "es" becomes "Es", and "fr"
    // becomes "En".
    return device == "es" ? SPANISH_LANGUAGE : DEFAULT_LANGUAGE;
}

bool ORBTranslation::HasDictionary(const std::string& translationKey) const {
    if (_actualLanguajeTranslations) return true;
    engine::Log::Error("Actual Language is null " + translationKey);
    return false;
}

std::optional<std::string> ORBTranslation::Translate(const std::string& translationKey) const {
    // The empty key is tested first, so it gives none without a log line.
    if (translationKey.empty() || !HasDictionary(translationKey)) return std::nullopt;
    const auto it = _actualLanguajeTranslations->find(translationKey);
    return it != _actualLanguajeTranslations->end() ? it->second : translationKey;
}

bool ORBTranslation::CanTranslate(const std::string& translationKey) const {
    if (translationKey.empty() || !HasDictionary(translationKey)) return false;
    // Tells a real entry from a missing one, which Translate cannot do because it returns the key
    // itself for a missing entry.
    return _actualLanguajeTranslations->contains(translationKey);
}
