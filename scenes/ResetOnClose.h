#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace scenes {

/// Runs `onClose` whenever its object is hidden (by a button, the back key or the game), so a
/// popup that can be shown again starts from how it opens: what the last round left on it goes and
/// its pending calls are dropped.
class ResetOnClose : public engine::Component {
public:
    engine::EventList<> onClose;

protected:
    void OnDisable() override { onClose.Invoke(); }
};

}  // namespace scenes
