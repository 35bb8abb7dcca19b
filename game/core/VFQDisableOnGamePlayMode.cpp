/*
 * Sets two object lists to opposite active states, depending on whether the current mode is among
 * the listed ones. The mode is read on activation, so a later change shows at the next one.
 */
#include "game/core/VFQDisableOnGamePlayMode.h"

#include <algorithm>

#include "game/core/VFTGameManager.h"

void VFQDisableOnGamePlayMode::SetObjectsByMode(const Objects& enable, const Objects& disable, bool matches) {
    for (const auto& object : enable) {
        if (object) object->SetActive(matches);
    }
    for (const auto& object : disable) {
        if (object) object->SetActive(!matches);
    }
}

void VFQDisableOnGamePlayMode::OnEnable() {
    // With an empty list no mode matches: the first set is hidden and the second shown.
    const bool matches = std::find(modes.begin(), modes.end(), VFTGameManager::GetGameMode()) != modes.end();
    SetObjectsByMode(enableOnMode, disableOnMode, matches);
}
