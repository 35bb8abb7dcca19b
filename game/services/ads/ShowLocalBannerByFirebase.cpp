/*
 * Switches the banner object on or off at each enable, following the remote banner level.
 */
#include "game/services/ads/ShowLocalBannerByFirebase.h"

#include "game/services/remote/VFQABTesting.h"

void ShowLocalBannerByFirebase::OnEnable() {
    if (banner) banner->SetActive(VFQABTesting::ShowBannerLevel());
}
