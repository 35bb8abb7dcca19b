#pragma once

#include "engine/core/Component.h"

/// A quit button: asks the game to end; the front end closes at the end of its frame.
class QuitGameFlow : public engine::Component {
public:
    void QuickGame();
};
