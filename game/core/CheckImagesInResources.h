#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "game/content/FilmLevels.h"

class VFTGameManager;

/// A content check: walks the level table and logs, as errors, every level whose picture or quote
/// is missing or misnamed. It only reads and logs; nothing is changed or cached.
class CheckImagesInResources : public engine::Component {
public:
    /// Its `filmLevels` is the table checked.
    engine::Handle<VFTGameManager> gameManager;

    /// Checks the game manager's level table.
    void CheckImages();
    /// Checks `filmLevels` (no scene needed, only a world for the files: the content checker runs
    /// this). Levels are checked in order up to the "Title" row; returns every problem logged.
    static std::vector<std::string> CheckImages(const FilmLevels& filmLevels);
    /// The picture `objectImageID` from a downloaded bundle, else the shipped file; none if neither.
    static std::shared_ptr<engine::Sprite> LoadImage(const std::string& objectImageID);
    /// The errors of a quote level: 0, or 1 (logged, and added to `problems` when given) when it is
    /// marked for colouring or its quote has no translation.
    static int CheckFilmLevelDataQuote(const FilmLevelsData& filmLevelData,
                                       std::vector<std::string>* problems = nullptr);
    static bool CanTranslate(const std::string& translationKey);
};
