#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/BundleArchive.h"

namespace Generic::Remote {

/// One configured content bundle: where the remote settings announce it, which version of it
/// the device holds, and its parts as loaded last. The first group of fields is authored; the
/// rest is filled while the game runs.
struct RemoteAssetBundle {
    /// The stored parts count lives under `versionKeyName` + PARTS.
    static constexpr const char* PARTS = "Parts";

    bool forceDownload = false;  ///< kept for the authored data; nothing reads it
    /// The parts are files shipped in the assets folder (paths relative to it), not addresses.
    bool isLocalAsset = false;
    std::uint32_t remoteVersion = 0;  ///< announced by the remote settings
    std::uint32_t versionLocal = 0;   ///< the content shipped with the game
    /// The version stored on the device (also the default of the stored value).
    std::uint32_t lastVersionDownloaded = 0;
    std::string versionKeyName;
    std::string remoteSettingVersionVariable;
    /// Address (or shipped path) of each part. An address without a scheme is taken relative to
    /// the remote document's own address, so one folder of files can be served from anywhere.
    std::vector<std::string> assetBundleURLs;
    std::string remoteSettingUrlVariable;  ///< part i's address is under this + i
    int assetBundlesParts = -1;            ///< announced; -1 while the remote settings do not say
    int lastDownloadedParts = 0;           ///< of the stored version
    std::string remoteSettingsAssetBundlesPartsVariable;
    /// The parts in use, one per part; none for a part that did not load.
    std::vector<std::shared_ptr<const engine::BundleArchive>> assetBundles;
};

}  // namespace Generic::Remote
