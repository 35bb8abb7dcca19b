#pragma once

#include "engine/ui/Button.h"
#include "game/core/GameMode.h"
#include "game/core/VFTGameManager.h"
#include "game/inventory/ORBPackageable.h"

namespace scenes {

/// How a button starts a game mode: with a life left, the mode is set, a new endless or child run
/// starts at its first level, and the gameplay screen shows that level (filled afresh when it was
/// already on screen); without lives the no-more-lives popup opens instead. Play for a player who
/// has finished the game opens the end-of-game screen, with its ways on, rather than a level.
class ModeStart {
public:
    /// Wires `button` to start `mode` (through a ChangeGamePlayMode and an ActionIfThereIsPackageable
    /// on its object).
    static void Wire(engine::Button& button, GameMode mode, VFTGameManager& gameManager, ORBPackageable& lives);
    /// The gameplay screen shown from its first fill again.
    static void RestartGamePlay();
};

}  // namespace scenes
