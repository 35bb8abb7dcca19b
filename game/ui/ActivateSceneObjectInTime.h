#pragma once

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "game/ui/ObjectsNames.h"
#include "game/ui/ScenesName.h"

/// One delayed show or hide of a popup: either an authored object, or a registered popup name
/// with the scene that holds it. Copied whenever it is handed on.
struct ActivateSceneObjectInTime {
    /// May be none: the popup is then looked up in the registry by `objectToLoadName`.
    engine::Handle<engine::SceneObject> objectCachedToActivate;
    ObjectsNames objectToLoadName = ObjectsNames::UI_Roulette;
    ScenesName sceneToLoadIfNotCachedName = ScenesName::SceneMainMenuGamePlayShareDialogScreenshot;
    float timeInSeconds = 0.0f;
};
