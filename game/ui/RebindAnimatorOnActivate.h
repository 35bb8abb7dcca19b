#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

/// Restarts an animator from its first state: on each activation when `onActivate`, or when asked.
class RebindAnimatorOnActivate : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;
    bool onActivate = false;

    void RebindAnimator();

protected:
    void OnEnable() override;
};
