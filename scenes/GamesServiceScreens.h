#pragma once

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/RawImage.h"

class GoogleGameServicesManager;

namespace scenes {

/// The games service's own screens, popups of their own scene: the question whether to sign in,
/// the achievements with the player's progress, and the leaderboards by span and collection.
class GamesServiceScreens {
public:
    /// Sets the builders of UI_GamesSignIn, UI_GamesAchievements and UI_GamesLeaderboards.
    static void RegisterPopups();
    /// Has the local service ask the player through the sign-in popup, and the manager open the
    /// two screens; the openers live on `systems`.
    static void Wire(engine::SceneObject& systems, GoogleGameServicesManager& manager);
    /// The picture shown for a player whose own has not arrived.
    static std::shared_ptr<engine::Texture> DefaultPicture();
    /// A player's picture at `at`, the default one until theirs is put in.
    static engine::RawImage& Picture(engine::SceneObject& parent, engine::Rect at);
};

}  // namespace scenes
