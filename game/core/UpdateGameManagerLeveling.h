#pragma once

#include <string>

#include "engine/core/Component.h"

class VFTGameManager;
class VFTTranslation;

/// Puts the level and film tables of a downloaded content bundle into play, in place of the
/// shipped ones. Run once the bundles have been loaded.
class UpdateGameManagerLeveling : public engine::Component {
public:
    engine::Handle<VFTGameManager> gameManager;
    /// Names of the table texts in the bundles.
    std::string filmLevelsDataTemplateName = "FilmsLevelsData";
    std::string filmDataTemplateName = "FilmsData";
    std::string filmChallengeLevelsDataTemplateName = "FilmChallengeLevels";
    std::string translationDataTemplateName = "Translation";
    std::string levelStoriesTemplateName = "LevelStories";
    /// When set, the texts are built again from the films taken and the bundle's translation
    /// table, so new films show their titles and new clues their texts.
    engine::Handle<VFTTranslation> translation;

    /// Each table the bundles hold, complete and with rows, replaces the game manager's (levels,
    /// films, challenge levels); a table they lack, or whose text is broken or empty, leaves the
    /// one in play (the latter with a warning). Lookups use the new tables from then on, and the
    /// maximum level and the converted challenge levels are counted again. The bundle's level
    /// stories (the shipped ones and the bundle's own) replace those in play the same way.
    void UpdateGameManagerLevelingNow();
};
