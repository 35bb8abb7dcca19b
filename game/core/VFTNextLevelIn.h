#pragma once

#include <string>

#include "engine/animation/AnimatorStateHook.h"
#include "engine/core/Object.h"

class VFTFillLevelInfo;

/// The state of the next-level animation in which the next level is filled.
class VFTNextLevelIn : public engine::AnimatorStateHook {
public:
    /// The level screen; found among the active objects of the loaded scenes when none is set.
    engine::Handle<VFTFillLevelInfo> fillLevel;

    void OnStateEnter(engine::Animator& animator, const std::string& state) override;
};
