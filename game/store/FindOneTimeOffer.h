#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/CanvasGroup.h"

class OneTimeOffer;

/// On another screen, finds the one-time offer and slides it in or out: it slides out while the
/// main menu's share popup is open.
class FindOneTimeOffer : public engine::Component {
public:
    /// The offer animation's bool that slides it out.
    std::string animatorParamOut = "out";
    engine::Handle<engine::SceneObject> shareMainMenu;
    engine::Handle<engine::CanvasGroup> canvasGroupMainMenu;
    /// Handed to the offer (replacing its own).
    engine::EventList<> onWaitForOneTimeOffer;
    engine::EventList<> onGotOneTimeOffer;
    /// Found on the offer when absent.
    engine::Handle<engine::Animator> animator;

    void ShowOneTimeOffer(bool show);

    /// The cached offer, or the first one in the loaded scenes (then cached); nullptr for none.
    static OneTimeOffer* Find(engine::World& world);
};
