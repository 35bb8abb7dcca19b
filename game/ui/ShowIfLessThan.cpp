/*
 * Shows or hides an object by a stored count. Add only changes the count; the object follows at
 * the next enable.
 */
#include "game/ui/ShowIfLessThan.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/World.h"

void ShowIfLessThan::OnEnable() {
    const int n = GetWorld().Prefs().GetInt(pKey, 0);
    if (!objectToDismiss) return;
    // With the defaults 0 and 1, a count of 0 shows it and 1 hides it.
    if (minToShow <= n && n < minToDismiss) {
        if (letEnable) objectToDismiss->SetActive(true);
    } else {
        objectToDismiss->SetActive(false);
    }
}

void ShowIfLessThan::Add(int valueToAdd) {
    auto& prefs = GetWorld().Prefs();
    // Summed in 64 bits, since int overflow is undefined: 2147483647 + 1 clamps back to
    // 2147483647.
    const std::int64_t sum = std::int64_t{prefs.GetInt(pKey, 0)} + valueToAdd;
    prefs.SetInt(pKey, static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max())));
}
