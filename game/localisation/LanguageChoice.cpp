/*
 * Changes or removes the saved language choice, then brings the dictionary and the labels into
 * line with it.
 */
#include "game/localisation/LanguageChoice.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/localisation/ORBUITranslatedLabel.h"

bool LanguageChoice::Choose(const std::string& languageID) {
    if (!IsGameLanguage(languageID)) {
        engine::Log::Warning("Language not offered: " + languageID);
        return false;
    }
    // Stored before Apply, because ActualLanguageID reads the choice back from the saved game.
    engine::World::Current().Prefs().SetString(CHOSEN_LANGUAGE, languageID);
    Apply();
    return true;
}

void LanguageChoice::FollowDevice() {
    engine::World::Current().Prefs().DeleteKey(CHOSEN_LANGUAGE);
    Apply();
}

void LanguageChoice::Apply() {
    auto& translation = ORBTranslation::Instance();
    // The dictionary is rebuilt before the loop, since the labels look their texts up in it; the
    // other order would show the old language again.
    translation.InitLanguage(translation.ActualLanguageID());
    for (auto* label : engine::World::Current().Scenes().FindComponents<ORBUITranslatedLabel>(true)) {
        label->Translate();
    }
}
