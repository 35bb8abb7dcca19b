#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/ui/Text.h"

namespace scenes {

/// Shows the normal-mode level the player has reached ("Level 31") each time it is shown, and
/// again when the language or the saved game changes while it shows, so the menu tells where the
/// next game goes on. A player who never played reads level 1.
class LevelReachedLabel : public engine::Component {
public:
    engine::Handle<engine::Text> label;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventList<>::ScopedListener languageChanged_;
};

}  // namespace scenes
