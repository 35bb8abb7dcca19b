#pragma once

#include "engine/core/Component.h"

class VFTGameManager;

/// Sits on each popup that a waiting action opens: when the popup closes, the next level may follow.
class VFTGameManagerWaitUntilActionFinish : public engine::Component {
public:
    /// Spelled so in the scenes.
    engine::Handle<VFTGameManager> gameManger;

protected:
    void OnDisable() override;
};
