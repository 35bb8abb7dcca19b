#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/core/GameMode.h"

/// A button's switch to a game mode, telling the scene once it is made.
class ChangeGamePlayMode : public engine::Component {
public:
    GameMode gamePlayMode = GameMode::NormalMode;
    /// Invoked after every switch, also when the mode was already the one asked for.
    engine::EventList<> onModeChange;

    void ChangeMode();
};
