/*
 * Applies the clean-mode switch to the menu objects at start, using a stored start count for the
 * gradual mode.
 */
#include "game/services/remote/VFQABTestCleanMode.h"

#include <limits>

#include "engine/core/World.h"
#include "game/services/remote/VFQABTesting.h"

namespace {
void Hide(engine::SceneObject* object) {
    if (object) object->SetActive(false);
}
}  // namespace

void VFQABTestCleanMode::OnStart() {
    switch (VFQABTesting::CleanMode()) {
        // This mode hides all three entries: it adds the challenge, then falls through to share
        // the hiding of easy and hard.
        case VFQABTesting::CLEAN_MODE_CLEAN:
            Hide(challenge_.Get());
            [[fallthrough]];
        case VFQABTesting::CLEAN_MODE_CLEAN_AND_CHALLENGE:
            Hide(easy_.Get());
            Hide(hard_.Get());
            break;
        case VFQABTesting::CLEAN_MODE_LITTLE_BY_LITTLE: {
            // The first start hides all three entries, the second only the levels, later ones none.
            auto& prefs = GetWorld().Prefs();
            const int starts = prefs.GetInt(VFQABTesting::CLEAN_MODE_STATUS, 0);
            if (starts <= 1) {
                Hide(easy_.Get());
                Hide(hard_.Get());
                if (starts == 0) Hide(challenge_.Get());
            }
            // The count stops at the largest int, since adding one there would be signed overflow;
            // from 2 upwards the exact number no longer matters.
            if (starts < std::numeric_limits<int>::max()) prefs.SetInt(VFQABTesting::CLEAN_MODE_STATUS, starts + 1);
            break;
        }
        case VFQABTesting::CLEAN_MODE_NO_MAIN_MENU:
            if (ifNoMainMenu_) ifNoMainMenu_->ActivateObjects(true);
            break;
        default:
            break;
    }
}
