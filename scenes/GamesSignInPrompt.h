#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/ui/ActivateSceneAndObjectByTime.h"

namespace scenes {

/// The local games service's question "sign in?": it opens the sign-in popup and hands the
/// player's answer back. Closing the popup any way but its sign-in button is a refusal.
class GamesSignInPrompt : public engine::Component {
public:
    /// What opens the popup.
    engine::Handle<ActivateSceneAndObjectByTime> opener;

    static GamesSignInPrompt* Find(engine::World& world);

    /// Shows the popup; `answer` is called once, with the player's choice. A question still open is
    /// refused first.
    void Ask(std::function<void(bool accept)> answer);
    /// The player's choice; nothing when no question is open.
    void Answer(bool accept);
    bool Asking() const { return static_cast<bool>(pending_); }

private:
    std::function<void(bool)> pending_;
};

}  // namespace scenes
