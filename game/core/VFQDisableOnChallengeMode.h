#pragma once

#include "engine/core/Component.h"
#include "game/core/VFQDisableOnGamePlayMode.h"

/// Shows one set of objects and hides another when it becomes active in a challenge, and the
/// other way round outside one.
class VFQDisableOnChallengeMode : public engine::Component {
public:
    VFQDisableOnGamePlayMode::Objects enableOnChallengeMode;
    VFQDisableOnGamePlayMode::Objects disableOnChallengeMode;

protected:
    void OnEnable() override;
};
