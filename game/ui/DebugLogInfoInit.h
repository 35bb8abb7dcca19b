#pragma once

#include "engine/core/Component.h"
#include "game/ui/DebugLogInfo.h"

/// Makes sure the info popup is registered: when none is, switches on the authored one, whose
/// creation registers it (and hides it again).
class DebugLogInfoInit : public engine::Component {
public:
    engine::Handle<DebugLogInfo> debugLogInfo;

protected:
    void OnCreate() override;
};
