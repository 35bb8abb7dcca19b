#pragma once

#include "engine/core/Component.h"
#include "game/core/VFTGameManager.h"

namespace Challenge {

/// Hides the power-up bar in the challenges that forbid power-ups.
class VFQChallengeShowPowerUps : public engine::Component {
public:
    engine::Handle<VFTGameManager> gameManager;
    engine::Handle<engine::SceneObject> powerUpsParent;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace Challenge
