/*
 * Reads the remote switch each time the component is enabled and, for -1 or 0, swaps or hides the
 * two offers.
 */
#include "game/rewards/x2RouletteShowAds.h"

#include "game/services/remote/VFQABTesting.h"

void x2RouletteShowAds::OnEnable() {
    const std::int64_t enable = VFQABTesting::X2RouletteEnable();
    if (enable != -1 && enable != 0) return;
    if (engine::SceneObject* doubled = x2RouletteFullScreen.Get()) doubled->SetActive(false);
    if (engine::SceneObject* heart = heartFullScreen.Get()) heart->SetActive(enable == -1);
}
