#pragma once

#include "engine/core/Component.h"
#include "game/core/VFTGameManager.h"

namespace scenes {

/// The end-of-game popup as it opens: reached from the last level, the game counts as finished,
/// so that Play shows this screen again (with its ways on) rather than the last level.
class EndGamePanel : public engine::Component {
public:
    engine::Handle<VFTGameManager> gameManager;

protected:
    void OnEnable() override;
};

}  // namespace scenes
