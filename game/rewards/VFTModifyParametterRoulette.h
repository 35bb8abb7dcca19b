#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "game/rewards/RandomWeight.h"

/// Turns the roulette's last draw into the wheel's stopping position: a float parameter of the
/// wheel's animator, the drawn value plus a little play inside its slice so the wheel does not
/// stop on the same spot every time.
class VFTModifyParametterRoulette : public engine::Component {
public:
    engine::Handle<RandomWeight> random;
    engine::Handle<engine::Animator> animator;
    std::string parametterName;

    void SetAnimation();
};
