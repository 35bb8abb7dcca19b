#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

/// On activation, starts an animator that has not started yet (its own object's when none is set).
class AnimatorRebind : public engine::Component {
public:
    engine::Handle<engine::Animator> anim;

protected:
    void OnEnable() override;
};
