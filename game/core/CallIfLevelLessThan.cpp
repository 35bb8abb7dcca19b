/*
 * Compares the player's level with `levelMax` and invokes one of two event lists; equality takes
 * the second.
 */
#include "game/core/CallIfLevelLessThan.h"

#include "game/core/VFTGameManager.h"

void CallIfLevelLessThan::CallIfLevelsLess() {
    if (VFTGameManager::ActualLevel(true) < levelMax) {
        callIfLevelLessThan.Invoke();
    } else {
        callIfLevelGreaterOrEqualThan.Invoke();
    }
}
