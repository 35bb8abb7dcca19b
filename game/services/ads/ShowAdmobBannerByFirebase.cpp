/*
 * Ties a banner to this component's enabling and disabling, with the remote banner level deciding
 * whether it may show. Both switches can turn their half off.
 */
#include "game/services/ads/ShowAdmobBannerByFirebase.h"

#include "engine/core/Log.h"
#include "game/services/remote/VFQABTesting.h"

void ShowAdmobBannerByFirebase::OnEnable() {
    engine::Log::Info("ShowAdmobBannerByFirebase OnEnable " + (banner ? banner->Name() : std::string("-")), "ads");
    if (showOnActivate) ShowBannerByLevel();
}

void ShowAdmobBannerByFirebase::OnDisable() {
    engine::Log::Info("ShowAdmobBannerByFirebase OnDisable " + (banner ? banner->Name() : std::string("-")), "ads");
    if (dismissOnDeactivate) DismissBannerByLevel();
}

void ShowAdmobBannerByFirebase::ShowBannerByLevel() {
    if (!banner) return;
    // The level is asked at each call, so a banner shown earlier is removed once the level no
    // longer allows it.
    if (VFQABTesting::ShowBannerLevel()) banner->ShowBanner();
    else DismissBannerByLevel();
}

void ShowAdmobBannerByFirebase::DismissBannerByLevel() {
    // Destroyed rather than hidden, so the next show creates and loads a new banner.
    if (banner) banner->DestroyBanner();
}
