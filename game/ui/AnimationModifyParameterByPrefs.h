#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

/// On activation, sets an int parameter of an animator to a number of the saved game (−1 when
/// the key was never stored), so a screen opens in the state the player left it.
class AnimationModifyParameterByPrefs : public engine::Component {
public:
    std::string indexPrefsStringID;
    std::string paramName;
    engine::Handle<engine::Animator> animatorToModify;

protected:
    void OnEnable() override;
};
