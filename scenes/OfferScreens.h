#pragma once

#include "engine/core/SceneObject.h"
#include "engine/graphics/Rect.h"
#include "scenes/MainScene.h"

namespace scenes {

/// The one-time offer: its entry on the main menu (shown while an offer is live, with the time
/// it has left), which opens its popup (the offer pack's row, bought with coins, and the same
/// countdown). The offer table comes with the remote settings.
class OfferScreens {
public:
    /// The remote setting that carries the offer table.
    static constexpr const char* TABLE_SETTING = "oneTimeOffers";

    /// Adds the entry and the offer's component (which chooses the offer and runs its two
    /// countdowns while the menu shows) to `menu`.
    static void AddMenuEntry(engine::SceneObject& menu, engine::Rect at, const MainSystems& systems);
    /// Makes the offer popup's builder the offer's.
    static void RegisterPopup();
};

}  // namespace scenes
