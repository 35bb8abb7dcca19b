#pragma once

#include <string>

#include "engine/core/Component.h"

class VFTGameManager;

/// Puts the level and film tables of a downloaded content bundle into play, in place of the
/// shipped ones. Run once the bundles have been loaded.
class UpdateGameManagerLeveling : public engine::Component {
public:
    engine::Handle<VFTGameManager> gameManager;
    /// Names of the table texts in the bundles.
    std::string filmLevelsDataTemplateName = "FilmsLevelsData";
    std::string filmDataTemplateName = "FilmsData";

    /// Each table the bundles hold, complete and with rows, replaces the game manager's; a table
    /// they lack, or whose text is broken or empty, leaves the one in play (the latter with a
    /// warning). Lookups use the new tables from then on; the cached maximum level and converted
    /// challenge levels are kept.
    void UpdateGameManagerLevelingNow();
};
