#pragma once

#include "engine/core/SceneObject.h"

class VFQGoogleGameServices;

namespace scenes {

/// The games service on the two main screens: on the menu the best player with their picture, the
/// sign-in button and the ways to the achievements and the leaderboards; in an endless run the next
/// player to beat, with a slider rising toward their score and a moment of triumph when passed.
class GamesServicePanels {
public:
    /// Seconds the "defeated" moment shows before the next player is looked up.
    static constexpr float DefeatedSeconds = 1.6f;

    static void AddToMenu(engine::SceneObject& menu, const VFQGoogleGameServices& rules);
    static void AddToGamePlay(engine::SceneObject& gamePlay, const VFQGoogleGameServices& rules);
};

}  // namespace scenes
