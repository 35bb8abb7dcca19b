#pragma once

#include "engine/ui/Button.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"
#include "game/ui/ObjectsNames.h"
#include "game/ui/PopupCatalogue.h"
#include "game/ui/ReportCachedUIToInitUIFlow.h"
#include "game/ui/ScenesName.h"

namespace scenes {

/// Shows one of the two main screens (UI_MainMenu or UI_GamePlay) and hides the other, found in
/// the popup registry; nothing happens for another name or before the main scene registered them.
void ShowMainScreen(ObjectsNames screen);

/// The opening of `row`'s popup after its delay, loading its scene first when needed.
ActivateSceneObjectInTime PopupOpening(const PopupRow& row);

/// After the progress changed under the settings (reset, or replaced by a code): the settings close
/// and the menu shows again, reading its counters and the level reached afresh.
void BackToFreshMenu();

/// Puts on `host` what opens `popup` at once, loading its scene first when it is not loaded yet;
/// the caller decides when it opens.
ActivateSceneAndObjectByTime& AddPopupOpener(engine::SceneObject& host, ObjectsNames popup);

/// A tap on `button` opens `popup` at once (AddPopupOpener on the button's object); returns the opener.
ActivateSceneAndObjectByTime& OpenOnClick(engine::Button& button, ObjectsNames popup);

/// Has `report` enter `object` in the popup registry under `name` when it starts.
void ReportToRegistry(ReportCachedUIToInitUIFlow& report, engine::SceneObject& object, ObjectsNames name);

}  // namespace scenes
