#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/localisation/ORBTranslation.h"

class Films;
class Translation;

/// Sits in the scene that starts the game: gives the translation service a builder over the film
/// and translation tables and builds the dictionary each time it becomes active.
class VFTTranslation : public engine::Component {
public:
    /// Authored: the content set's tables (they outlive every scene).
    const Films* films = nullptr;
    const Translation* translation = nullptr;

    ORBTranslation::Dictionary InitActualLanguajeTranslationsData(const std::string& actualLanguageID) const;
    /// Film titles by film ID; the first row of an ID wins.
    void InitDictionaryWithFilms(ORBTranslation::Dictionary& dictionary, const std::string& actualLanguageID) const;
    /// Interface texts by key, after the films; a key already present (film ID or text) is reported.
    void InitDictionaryWithTranslation(ORBTranslation::Dictionary& dictionary,
                                       const std::string& actualLanguageID) const;

protected:
    void OnEnable() override;
};
