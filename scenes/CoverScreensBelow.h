#pragma once

#include "game/ui/EnableCanvasGroupInteraction.h"

namespace scenes {

/// Sits on a popup: while the popup shows, the screens and popups it opened over (every other
/// canvas shown at its drawing order or below) are locked, and with them their back keys; what
/// they held before comes back when it closes. A popup that leaves the screen in play (the
/// tutorial bubble) takes only the back keys.
class CoverScreensBelow : public EnableCanvasGroupInteraction {
public:
    bool backKeysOnly = false;

protected:
    /// Gathers what lies below now (popup scenes load on first need), then locks it.
    void OnEnable() override;
};

}  // namespace scenes
