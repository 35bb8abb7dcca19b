#pragma once

#include <vector>

#include "engine/core/SceneManager.h"
#include "game/ui/ObjectsNames.h"
#include "game/ui/ScenesName.h"

namespace scenes {

/// An additive scene and the popups it enters in the popup registry when it starts.
struct PopupSceneInfo {
    ScenesName scene;
    std::vector<ObjectsNames> popups;
};

/// The popup scenes: each is built hidden, reports its popups to the registry (InitUIFlow) and
/// is then only switched on and off. Every popup has a button at CloseButtonPath that closes it
/// as a player would (some also credit a prize or go back to the menu first).
class PopupScenes {
public:
    /// From a popup's object to the button that closes it.
    static constexpr const char* CloseButtonPath = "Card/Close";

    static const std::vector<PopupSceneInfo>& All();
    static void RegisterAll(engine::SceneManager& scenes);
};

}  // namespace scenes
