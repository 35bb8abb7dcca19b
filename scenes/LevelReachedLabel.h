#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace scenes {

/// Shows the normal-mode level the player has reached ("Level 31") each time it is shown, so the
/// menu tells where the next game goes on. A player who never played reads level 1.
class LevelReachedLabel : public engine::Component {
public:
    engine::Handle<engine::Text> label;

protected:
    void OnEnable() override;
};

}  // namespace scenes
