#pragma once

#include "engine/core/Component.h"
#include "game/core/GameMode.h"

/// A button's switch to a game mode, with nothing to tell.
class VFQChangeGamePlayMode : public engine::Component {
public:
    GameMode gameMode = GameMode::NormalMode;

    void ChangeGamePlayMode();
};
