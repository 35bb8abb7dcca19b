#pragma once

#include <memory>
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

    /// Builds the dictionary again from these tables (a content bundle's, with films and texts
    /// the shipped ones lack), keeping them for as long as they are in use; a table that is none
    /// leaves the one in use.
    void UseTables(std::shared_ptr<const Films> newFilms, std::shared_ptr<const Translation> newTranslation);

    ORBTranslation::Dictionary InitActualLanguajeTranslationsData(const std::string& actualLanguageID) const;
    /// Film titles by film ID; the first row of an ID wins.
    void InitDictionaryWithFilms(ORBTranslation::Dictionary& dictionary, const std::string& actualLanguageID) const;
    /// Interface texts by key, after the films; a key already present (film ID or text) is reported.
    void InitDictionaryWithTranslation(ORBTranslation::Dictionary& dictionary,
                                       const std::string& actualLanguageID) const;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<const Films> keptFilms_;
    std::shared_ptr<const Translation> keptTranslation_;
};
