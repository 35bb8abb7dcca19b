/*
 * Finds the world's A/B switch service, installing the local backend when none is there yet.
 */
#include "game/services/remote/RemoteConfigService.h"

#include <memory>

#include "game/services/remote/LocalRemoteConfig.h"

RemoteConfigService& RemoteConfigService::Of(engine::World& world) {
    if (auto* installed = world.FindService<RemoteConfigService>()) return *installed;
    return world.SetService<RemoteConfigService>(std::make_unique<LocalRemoteConfig>(world));
}
