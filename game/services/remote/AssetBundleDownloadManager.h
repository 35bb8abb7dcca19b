#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/net/WebRequests.h"
#include "game/content/ContentBundleSource.h"
#include "game/services/remote/RemoteAssetBundle.h"

namespace Generic::Remote {

/// Downloads the game's content bundles and offers their assets for the rest of the game.
///
/// Before its first frame it reads, from the remote settings, each bundle's announced version,
/// parts count and part addresses. It loads the version stored on the device (from the bundle
/// cache in the data folder) at once when its parts are known, otherwise once a parts count has
/// arrived, and then downloads a newer announced one. A download is built aside: the parts in use are replaced only once every new part has
/// been read and stored, and the new version key is written before older versions are removed
/// from the cache, so a failed update never loses the version in play.
///
/// Values read before any fetch of this run (the kept remote document) may be old: once loading
/// has started, a later update that announces a newer version than the one in use downloads it.
///
/// A part that fails on the network (refused connection, timeout) makes the whole download start
/// again after a delay that grows by `incrementSecondsToRedownload` each time, up to
/// MAX_SECONDS_TO_REDOWNLOAD. A part the server refuses (an error status, an archive that does not
/// read, an address the web requests refuse before connecting) is not asked for again.
class AssetBundleDownloadManager : public engine::Component, public ContentBundleSource {
public:
    /// A parts count beyond this is taken as this many parts.
    static constexpr int MAX_PARTS = 32;
    /// The longest wait between two checks or downloads: ten minutes.
    static constexpr int MAX_SECONDS_TO_REDOWNLOAD = 600;
    /// Where the assets of each kind sit inside a part.
    static constexpr const char* PICTURES_FOLDER = "FilmsObjects/";
    static constexpr const char* PICTURES_EXTENSION = ".png";
    static constexpr const char* TABLES_FOLDER = "tables/";
    static constexpr const char* TABLES_EXTENSION = ".csv";

    enum class AssetKind { Picture, Table };

    /// The manager, from before its first frame until it is destroyed.
    static AssetBundleDownloadManager* Instance();
    /// The version of the content in use (reported to analytics).
    static std::uint32_t AssetBundleVersionStats();

    // Authored.
    bool initInStart = true;
    std::vector<RemoteAssetBundle> _assetBundles;
    int secondsToRedownload = 3;
    int incrementSecondsToRedownload = 30;

    /// A newer version has been announced.
    engine::EventList<> onShouldUpdate;
    /// The content in use is the newest announced.
    engine::EventList<> onUpToDate;
    /// The stored version has been loaded and a newer one is about to be downloaded.
    engine::EventList<> onOldVersionChargedWaitingForNewVersion;

    bool shouldUpdate = false;
    bool thereIsAVersionDownloaded = false;
    int remoteUpdates = 0;
    /// Loading has started; later remote-settings updates are only counted.
    bool loadDownloadedAndDownloadAllCalledByRemoteSettings = false;

    /// The remote settings' "updated" handler (also run once before the first frame).
    void HandleRemoteUpdate();
    /// Downloads every bundle's announced version again (a download already running goes on).
    void RedownloadAll();

    /// The bytes of the first asset of that kind and name in the loaded parts, bundles and parts
    /// in order: a picture by its object image ID (FilmsObjects/<ID>.png), a table by its name
    /// (tables/<name>.csv). None when no part holds it.
    const std::vector<std::uint8_t>* LoadAsset(AssetKind kind, const std::string& assetName) const;
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& assetName) override;
    std::optional<std::string> LoadText(const std::string& assetName) override;

    /// While a download runs: how much of it has arrived, in [0, 1]; none otherwise.
    std::optional<float> DownloadProgress() const;

    /// Where part `part` of `bundle` is kept in the bundle cache.
    static std::string CacheName(const RemoteAssetBundle& bundle, int part);
    /// `address` as fetched: an address with a scheme as it is, another taken relative to the
    /// web address `base` (the remote document's); unchanged when `base` is not a web address.
    static std::string ResolveAddress(const std::string& address, const std::string& base);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    /// One bundle pass (load the stored versions, or download the announced ones).
    struct Pass {
        bool download = false;
        std::size_t bundle = 0;
        int part = 0;
        int parts = 0;
        bool error = false;  ///< a part of the current bundle failed
        bool upToDate = true;
        bool networkError = false;
        std::vector<std::shared_ptr<const engine::BundleArchive>> fresh;
        engine::WebRequestHandle request;
        std::function<void()> then;
    };

    /// Reads the remote settings; `fetch` asks them for new values when nothing arrived yet.
    void CheckRemoteSettings(bool fetch);
    /// After loading started: downloads a newer announced version, once no pass is running.
    void CheckForNewerVersion();
    /// Reads one bundle's values; true when it announces a version newer than the stored one.
    bool ReadRemoteSettings(RemoteAssetBundle& bundle, bool& partsReceived);
    void StartLoading();
    void StartPass(bool download, std::function<void()> then);
    void NextPart();
    void LoadStoredPart(const RemoteAssetBundle& bundle);
    void LoadLocalPart(const RemoteAssetBundle& bundle);
    void DownloadPart(const RemoteAssetBundle& bundle);
    void OnPartDownloaded(const engine::WebResult& result);
    void PartFailed(const std::string& why, bool network);
    void EndBundle();
    void EndPass();
    /// Grows the retry delay, up to its cap.
    void GrowDelay();

    /// Whether any bundle has a stored version with its parts count.
    bool AnyStoredParts() const;

    std::optional<Pass> pass_;
    /// The stored version has been loaded (at most once a run).
    bool storedLoaded_ = false;
    bool checkWhenPassEnds_ = false;
    /// Per bundle, the version the last download of this run went for (0: none), so a later
    /// update asks again only for a version not tried yet.
    std::vector<std::uint32_t> triedVersions_;
    engine::EventList<>::ScopedListener updated_;
};

}  // namespace Generic::Remote
