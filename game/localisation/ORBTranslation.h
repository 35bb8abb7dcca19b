#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/EventList.h"
#include "game/core/Singleton.h"

/// The one dictionary of on-screen texts in the current language: film titles by film ID and
/// interface texts by text key, in one name space. Knows nothing of the tables; the scene that
/// starts the game installs a builder (VFTTranslation).
class ORBTranslation : public ORB::Patterns::Singleton<ORBTranslation> {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;
    using Builder = std::function<std::optional<Dictionary>(const std::string& languageID)>;

    static constexpr const char* DEFAULT_LANGUAGE = "En";
    static constexpr const char* SPANISH_LANGUAGE = "Es";
    /// Saved-game key of the language the player chose in the settings ("Es" or "En").
    static constexpr const char* CHOSEN_LANGUAGE = "SLANG";

    static bool IsGameLanguage(const std::string& languageID);
    /// The language the player chose, or none when the player never chose (or the stored value
    /// is not one of the game's languages).
    static std::optional<std::string> ChosenLanguage();

    ORBTranslation() = default;
    virtual ~ORBTranslation() = default;

    /// Builds the dictionary for the device's language.
    void InitTranslation();
    /// Builds the dictionary for `actualLanguageID`.
    void InitLanguage(const std::string& actualLanguageID);
    /// Installs a ready dictionary and language as they are.
    void InitTranslation(Dictionary dictionary, const std::string& actualLanguage);
    /// Runs the installed builder; none when no builder is installed.
    virtual std::optional<Dictionary> InitActualLanguajeTranslationsData(const std::string& actualLanguageID);
    /// The language the player chose in the settings (ChosenLanguage) when there is one;
    /// otherwise "Es" when the device's language is Spanish, "En" for every other.
    std::string ActualLanguageID() const;

    /// Runs after every build of the dictionary, so texts made from it can be made again.
    engine::EventList<> onLanguageChanged;

    /// The text of `translationKey`; the key itself when the dictionary lacks it; none for an
    /// empty key or before the dictionary was built (logged). One hash probe.
    std::optional<std::string> Translate(const std::string& translationKey) const;
    bool CanTranslate(const std::string& translationKey) const;

    const std::string& ActualLanguage() const { return _actualLanguage; }
    void SetActualLanguage(std::string language) { _actualLanguage = std::move(language); }

    void SetInitActualLanguajeTranslationsData(Builder builder) {
        initActualLanguajeTranslationsData = std::move(builder);
    }

private:
    /// False, with the log line, before the first build.
    bool HasDictionary(const std::string& translationKey) const;

    Builder initActualLanguajeTranslationsData;
    std::optional<Dictionary> _actualLanguajeTranslations;
    std::string _actualLanguage;
};
