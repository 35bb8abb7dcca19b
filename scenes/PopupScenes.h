#pragma once

#include <functional>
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

/// Fills a popup (an empty canvas named as the popup, built hidden) with what it shows.
using PopupBuilder = std::function<void(engine::Scene& scene, engine::SceneObject& popup)>;

/// The popup scenes, as the popup catalogue assigns popups to scenes: each is built hidden, reports its popups to the
/// registry (InitUIFlow) and is then only switched on and off. Every popup has a button at CloseButtonPath that closes
/// it as a player would (some also credit a prize or go back to the menu first).
class PopupScenes {
public:
    /// From a popup's object to the button that closes it.
    static constexpr const char* CloseButtonPath = "Card/Close";

    /// Sets what builds `popup` (a later builder replaces an earlier one). A catalogue popup without
    /// a builder is not built.
    static void SetBuilder(ObjectsNames popup, PopupBuilder builder);
    /// The scenes with the popups they build, in catalogue order.
    static std::vector<PopupSceneInfo> All();
    /// Sets the builders of the dialog popups and registers every scene the catalogue names.
    static void RegisterAll(engine::SceneManager& scenes);
};

}  // namespace scenes
