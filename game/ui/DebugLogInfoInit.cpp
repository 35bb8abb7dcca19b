/*
 * Switches the authored popup on only while no popup has registered itself.
 */
#include "game/ui/DebugLogInfoInit.h"

void DebugLogInfoInit::OnCreate() {
    if (!DebugLogInfo::IsRegistered() && debugLogInfo) debugLogInfo->Owner().SetActive(true);
}
