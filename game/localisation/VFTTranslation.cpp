/*
 * Builds the key-to-text dictionary that the translation service works from. On activation this
 * component registers itself as the builder and then starts the service. The builder fills one
 * dictionary with film titles first and interface texts second, each in the requested language or
 * else in English. UseTables swaps in other tables and, when active, has the service build again.
 */
#include "game/localisation/VFTTranslation.h"

#include "engine/core/Log.h"
#include "game/content/Films.h"
#include "game/content/Translation.h"

namespace {

/// The row's text in the language column, or its English text when the table has no such column.
template <class Row>
const ContentText& TextFor(const Row& row, const std::string& languageID) {
    const ContentText* text = row.Text(languageID);
    return text ? *text : row.En();
}

}  // namespace

void VFTTranslation::OnEnable() {
    auto& service = ORBTranslation::Instance();
    // Registered before InitTranslation, which needs the builder. It reads the tables through this
    // object at each call, so tables swapped later need no new registration.
    service.SetInitActualLanguajeTranslationsData([this](const std::string& languageID) {
        return std::optional(InitActualLanguajeTranslationsData(languageID));
    });
    service.InitTranslation();
}

void VFTTranslation::UseTables(std::shared_ptr<const Films> newFilms,
                               std::shared_ptr<const Translation> newTranslation) {
    if (!newFilms && !newTranslation) return;
    if (newFilms) {
        // The shared pointer owns the table and the raw one is what the builders read; both change
        // together, as this assignment may free the table used before.
        keptFilms_ = std::move(newFilms);
        films = keptFilms_.get();
    }
    if (newTranslation) {
        keptTranslation_ = std::move(newTranslation);
        translation = keptTranslation_.get();
    }
    if (!IsActiveAndEnabled()) return;  // built when it becomes active
    auto& service = ORBTranslation::Instance();
    service.InitLanguage(service.ActualLanguage().empty() ? service.ActualLanguageID() : service.ActualLanguage());
}

ORBTranslation::Dictionary VFTTranslation::InitActualLanguajeTranslationsData(
    const std::string& actualLanguageID) const {
    ORBTranslation::Dictionary dictionary;
    // Films go first, so a text key equal to a film ID loses to the film's title.
    InitDictionaryWithFilms(dictionary, actualLanguageID);
    InitDictionaryWithTranslation(dictionary, actualLanguageID);
    return dictionary;
}

void VFTTranslation::InitDictionaryWithFilms(ORBTranslation::Dictionary& dictionary,
                                             const std::string& actualLanguageID) const {
    if (!films) return;
    dictionary.reserve(dictionary.size() + films->dataArray.size());
    for (const auto& film : films->dataArray) {
        // The first row wins: IDs A, B, A give two entries and one error for the second A.
        if (dictionary.contains(film.Filmid())) {
            // Repeated empty IDs are skipped without an error; the first one still gets an entry.
            if (!film.Filmid().empty()) {
                engine::Log::Error("InitActualLanguajeTranslationsData Key repeated filmData.Filmid **" +
                                   film.Filmid() + "** languageID: " + actualLanguageID);
            }
            continue;
        }
        dictionary.emplace(film.Filmid(), TextFor(film, actualLanguageID));
    }
}

void VFTTranslation::InitDictionaryWithTranslation(ORBTranslation::Dictionary& dictionary,
                                                   const std::string& actualLanguageID) const {
    if (!translation) return;
    dictionary.reserve(dictionary.size() + translation->dataArray.size());
    for (const auto& row : translation->dataArray) {
        // Unlike with films, a repeated empty key is reported too.
        if (dictionary.contains(row.Key())) {
            engine::Log::Error("InitActualLanguajeTranslationsData Key repeated " + row.Key());
            continue;
        }
        dictionary.emplace(row.Key(), TextFor(row, actualLanguageID));
    }
}
