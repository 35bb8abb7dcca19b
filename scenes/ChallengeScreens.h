#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Rect.h"
#include "game/core/VFTFillLevelInfo.h"
#include "scenes/MainScene.h"

namespace scenes {

/// The challenges on screen: the menu's challenge button (with the panel that chooses the
/// current challenge from the remote catalogue), the information, prize and lose screens, and
/// what the level screen does in a challenge (the power-up bar, the unlock notice, the marks of
/// levels answered right).
class ChallengeScreens {
public:
    /// The remote setting that holds the challenge catalogue.
    static constexpr const char* CATALOGUE_SETTING = "challenges";
    /// The templates of the present's icons: lives, stars, help, glasses.
    static constexpr const char* IconTemplates[4] = {"ChallengeIconLife", "ChallengeIconStar", "ChallengeIconHelp",
                                                     "ChallengeIconGlasses"};

    /// The builders of the three challenge screens (after the dialogs', which they replace).
    static void RegisterPopups();
    /// The challenge button at `at` on the menu.
    static void AddMenuEntry(engine::SceneObject& menu, engine::Rect at, const MainSystems& systems);
    /// The level screen's part: `powerUps` are hidden in the challenges that forbid them.
    static void AddToGamePlay(engine::SceneObject& screen, VFTFillLevelInfo& fill, const MainSystems& systems,
                              const std::vector<engine::SceneObject*>& powerUps);
};

}  // namespace scenes
