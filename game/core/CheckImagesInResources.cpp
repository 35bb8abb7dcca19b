/*
 * Walks the level table and tries to load each level's picture, collecting and logging what fails.
 * A row without a picture passes only if it is marked as text and its quote can be translated. The
 * component's `CheckImages` hands the game manager's table to the static one, which does the work
 * and needs no component.
 */
#include "game/core/CheckImagesInResources.h"

#include "engine/core/Log.h"
#include "game/content/ContentBundleSource.h"
#include "game/core/LoadImageFromResources.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBTranslation.h"

namespace {

// `problems` may be null, and then the problem is only logged. Logging comes first because the
// string is moved away afterwards.
void Report(std::vector<std::string>* problems, std::string problem) {
    engine::Log::Error(problem);
    if (problems) problems->push_back(std::move(problem));
}

}  // namespace

void CheckImagesInResources::CheckImages() {
    if (!gameManager || !gameManager->filmLevels) {
        engine::Log::Error("CheckImagesInResources on " + Name() + " has no level table to check");
        return;
    }
    CheckImages(*gameManager->filmLevels);
}

std::vector<std::string> CheckImagesInResources::CheckImages(const FilmLevels& filmLevels) {
    const auto& rows = filmLevels.dataArray;
    engine::Log::Info("CheckingImages " + std::to_string(rows.size()));
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FilmLevelsData& row = rows[i];
        const std::string level = std::to_string(i + 1);
        // Rows after the closing row are not checked. The summary is logged only here, so a table
        // without a "Title" row returns its problems without one.
        if (row.Filmid() == "Title") {
            engine::Log::Info("Images Checker finished in level " + level + " with " + std::to_string(problems.size()) +
                              " Errors");
            break;
        }
        const auto picture = LoadImage(row.Objectimageid());
        if (!picture) {
            // In a "Text" row the object ID is a translation key, so a missing picture is expected
            // there and the quote is checked instead.
            if (row.Imagestatus() == "Text") {
                CheckFilmLevelDataQuote(row, &problems);
            } else {
                Report(&problems, "Error: " + row.Objectimageid() + " level " + level);
            }
        } else if (picture->Name() != row.Objectimageid()) {
            Report(&problems, "El nombre de la imagen " + picture->Name() + " no es el de el objetoID " +
                                  row.Objectimageid() + " level " + level);
        }
    }
    return problems;
}

std::shared_ptr<engine::Sprite> CheckImagesInResources::LoadImage(const std::string& objectImageID) {
    if (objectImageID.empty()) return nullptr;
    if (ContentBundleSource* bundles = ContentBundleSource::Current()) {
        // A bundle without this picture falls through to the shipped file, the same order as in
        // `ObjectPictureCache::Get`, but the sprite is not entered in that cache.
        if (auto texture = bundles->LoadTexture(objectImageID)) return engine::Sprite::Whole(std::move(texture));
    }
    return LoadImageFromResources::LoadImageFromResourcesStatic(objectImageID);
}

int CheckImagesInResources::CheckFilmLevelDataQuote(const FilmLevelsData& filmLevelData,
                                                    std::vector<std::string>* problems) {
    // A quote has no picture to colour in.
    if (filmLevelData.Coloringadapted() != 0) {
        Report(problems, "Error: " + filmLevelData.Objectimageid() + " ColoringAdapted != 0");
        // Returns at once, so a quote that also lacks a translation is reported for its colouring
        // mark only.
        return 1;
    }
    if (CanTranslate(filmLevelData.Objectimageid())) return 0;
    Report(problems, "Error: " + filmLevelData.Objectimageid() + " Can not Translate");
    return 1;
}

bool CheckImagesInResources::CanTranslate(const std::string& translationKey) {
    return ORBTranslation::Instance().CanTranslate(translationKey);
}
