/*
 * Asks the platform check again on each activation, so the event can fire more than once.
 */
#include "game/ui/DisableIfNotAndroid.h"

#include "engine/core/SceneObject.h"

void DisableIfNotAndroid::OnEnable() {
    if (IsSupportedPlatform()) {
        onActivateAndroid.Invoke();
    } else {
        Owner().SetActive(false);
    }
}
