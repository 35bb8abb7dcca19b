/*
 * Offers the store version to remote bindings as a writable field and turns its comparison with
 * this build into visible objects and usable buttons.
 */
#include "game/services/remote/ShowStoreUpdateCheck.h"

#include <cstdint>
#include <cstdlib>

ShowStoreUpdateCheck::ShowStoreUpdateCheck() { fields_.Add("storeVersion", &storeVersion_); }

void ShowStoreUpdateCheck::CheckUpdated() {
    // 64 bits, so that the remote value INT_MIN has a magnitude too.
    const std::int64_t storeVersion = std::llabs(static_cast<std::int64_t>(storeVersion_));
    const bool upToDate = actualVersion_ >= storeVersion;
    for (const auto& object : showIfDoesNotNeedToUpate_) {
        if (object) object->SetActive(upToDate);
    }
    for (const auto& object : showIfNeedToUpate_) {
        if (object) object->SetActive(!upToDate);
    }
    // The sign is tested on the raw value because the magnitude has lost it: -12 disables the
    // buttons for build 10 but not for build 12.
    if (storeVersion_ < 0 && !upToDate) {
        for (const auto& button : disableIfForceUpdate_) {
            if (button) button->SetInteractable(false);
        }
    }
}
