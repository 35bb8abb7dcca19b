#pragma once

#include "game/ui/ObjectsNames.h"

namespace scenes {

/// Shows one of the two main screens (UI_MainMenu or UI_GamePlay) and hides the other, found in
/// the popup registry; nothing happens for another name or before the main scene registered them.
void ShowMainScreen(ObjectsNames screen);

}  // namespace scenes
