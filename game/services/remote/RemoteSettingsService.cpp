/*
 * Finds the world's settings backend or, when none is installed, installs a LocalRemoteSettings
 * for later calls to find.
 */
#include "game/services/remote/RemoteSettingsService.h"

#include <memory>

#include "game/services/remote/LocalRemoteSettings.h"

RemoteSettingsService& RemoteSettingsService::Of(engine::World& world) {
    if (auto* installed = world.FindService<RemoteSettingsService>()) return *installed;
    return world.SetService<RemoteSettingsService>(std::make_unique<LocalRemoteSettings>(world));
}
