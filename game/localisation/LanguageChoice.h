#pragma once

#include <optional>
#include <string>

#include "game/localisation/ORBTranslation.h"

/// The language the player picked in the settings. It is kept in the saved game and wins over
/// the device's language at every start; switching builds the dictionary again and relabels
/// every loaded screen, shown or hidden, at once.
class LanguageChoice {
public:
    /// Saved-game key of the chosen language ID ("Es" or "En").
    static constexpr const char* CHOSEN_LANGUAGE = ORBTranslation::CHOSEN_LANGUAGE;

    /// The chosen language, or none when the player never chose (or the stored value is not one
    /// of the game's languages).
    static std::optional<std::string> Chosen() { return ORBTranslation::ChosenLanguage(); }
    /// Stores `languageID` and switches to it; any other value than "Es" or "En" is refused with
    /// a log line and changes nothing.
    static bool Choose(const std::string& languageID);
    /// Forgets the choice and goes back to the device's language.
    static void FollowDevice();

    static bool IsGameLanguage(const std::string& languageID) { return ORBTranslation::IsGameLanguage(languageID); }

private:
    /// Builds the dictionary for the current language and gives every translated label its text.
    static void Apply();
};
