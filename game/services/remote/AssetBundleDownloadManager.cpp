/*
 * Runs the content bundles through passes, one at a time: a stored pass reads parts from the
 * device, a download pass fetches them from the web. Remote settings drive it: CheckRemoteSettings
 * repeats on a timer until a parts count arrives, StartLoading then chooses the passes, and later
 * updates go to CheckForNewerVersion. StartPass creates the state in pass_, and NextPart walks
 * bundles and parts, handing over to EndBundle and EndPass. A stored pass finishes inside
 * StartPass, while a download pass leaves NextPart at each request and resumes in
 * OnPartDownloaded. Assets are looked up only in the parts that EndBundle has put in use.
 */
#include "game/services/remote/AssetBundleDownloadManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/graphics/PngCodec.h"
#include "engine/net/BundleCache.h"
#include "engine/resources/Resources.h"
#include "engine/util/Printable.h"
#include "engine/util/WebAddress.h"
#include "game/services/remote/RemoteDocumentSource.h"
#include "game/services/remote/RemoteSettingsService.h"

namespace Generic::Remote {

namespace {

constexpr std::string_view kCategory = "bundles";
// These names are the keys under which the delayed calls are scheduled and cancelled, so Invoke
// and CancelInvoke must use the same one.
constexpr const char* kRetryCall = "RedownloadAll";
constexpr const char* kCheckCall = "HandleRemoteUpdate";

// Not owned: OnStart sets it and OnDestroy clears it.
AssetBundleDownloadManager* g_instance = nullptr;
std::uint32_t g_versionStats = 0;
const engine::StaticState::Registrar g_reset([] {
    g_instance = nullptr;
    g_versionStats = 0;
});

std::string Number(std::int64_t value) { return std::to_string(value); }

}  // namespace

AssetBundleDownloadManager* AssetBundleDownloadManager::Instance() { return g_instance; }

std::uint32_t AssetBundleDownloadManager::AssetBundleVersionStats() { return g_versionStats; }

// The version is not part of the name but is passed to the cache beside it, so an old and a new
// copy of a part can both be stored under one name. Part 2 of a bundle with the key "films" is
// "films-2".
std::string AssetBundleDownloadManager::CacheName(const RemoteAssetBundle& bundle, int part) {
    return bundle.versionKeyName + "-" + Number(part);
}

// With a base whose path is /a/doc.json?v=1, the address "p0" gets the path /a/p0 and "/p0" gets
// the path /p0; the query is dropped in both cases.
std::string AssetBundleDownloadManager::ResolveAddress(const std::string& address, const std::string& base) {
    if (address.find("://") != std::string::npos || !engine::IsWebAddress(base)) return address;
    const std::size_t authority = base.find("://") + 3;
    // find_first_of gives npos when the base has no path, and min turns that into the base's
    // length, so the whole base counts as scheme and host.
    const std::size_t pathStart = std::min(base.find_first_of("/?#", authority), base.size());
    if (address.starts_with('/')) return base.substr(0, pathStart) + address;
    // The folder of the base: up to its path's last '/', without a query.
    const std::size_t pathEnd = std::min(base.find_first_of("?#", pathStart), base.size());
    // The search starts before the query or fragment, so a '/' inside those is not taken for a
    // folder.
    const std::size_t slash = base.rfind('/', pathEnd == 0 ? 0 : pathEnd - 1);
    // A slash found before pathStart belongs to the "://", which means the base has no path: the
    // address is put directly under the host.
    if (slash == std::string::npos || slash < pathStart) return base.substr(0, pathStart) + "/" + address;
    return base.substr(0, slash + 1) + address;
}

// The listener is registered before the first check because that check may ask for new values, and
// their arrival must find HandleRemoteUpdate connected.
void AssetBundleDownloadManager::OnStart() {
    g_instance = this;
    ContentBundleSource::SetCurrent(this);
    updated_ = RemoteSettingsService::Of(GetWorld()).Updated().Listen([this] { HandleRemoteUpdate(); });
    CheckRemoteSettings(true);
}

// A running request is cancelled before the pass that holds its handle is dropped. The two shared
// pointers are cleared only while they still name this manager, so another one that has taken over
// stays in place.
void AssetBundleDownloadManager::OnDestroy() {
    if (pass_ && pass_.value().request.Valid()) {
        if (auto* requests = GetWorld().FindService<engine::WebRequests>()) requests->Cancel(pass_->request);
    }
    pass_.reset();
    if (ContentBundleSource::Current() == this) ContentBundleSource::SetCurrent(nullptr);
    if (g_instance == this) g_instance = nullptr;
}

void AssetBundleDownloadManager::HandleRemoteUpdate() {
    // New values have just arrived: no need to ask for more at once.
    CheckRemoteSettings(false);
}

// Called after the present delay has been used, so with the default values the waits run 3, 33, 63
// and so on; the step after 573 would be 603 and is cut to 600. Timed checks and download retries
// share this one delay.
void AssetBundleDownloadManager::GrowDelay() {
    secondsToRedownload = std::min(secondsToRedownload + incrementSecondsToRedownload, MAX_SECONDS_TO_REDOWNLOAD);
}

// Before loading has started this reads every bundle and either starts loading or plans another
// check. Afterwards only a call with `fetch` false, that is a real update, looks for a newer
// version.
void AssetBundleDownloadManager::CheckRemoteSettings(bool fetch) {
    // An update may come before the timed check is due; cancelling here keeps at most one such
    // check waiting.
    CancelInvoke(kCheckCall);
    engine::Log::Info("1. remoteUpdates " + Number(remoteUpdates), kCategory);
    if (!loadDownloadedAndDownloadAllCalledByRemoteSettings) {
        bool partsReceived = false;
        for (auto& bundle : _assetBundles) {
            if (ReadRemoteSettings(bundle, partsReceived)) {
                shouldUpdate = true;
                onShouldUpdate.Invoke();
            }
        }
        // One bundle with an announced count is enough to start. The flag is set before
        // StartLoading because a stored pass runs its event listeners before returning, and an
        // update handled from there must take the branch for loading already started.
        if (partsReceived && initInStart) {
            loadDownloadedAndDownloadAllCalledByRemoteSettings = true;
            StartLoading();
        } else {
            // No parts count yet: a version stored with its parts is played at once, the wait
            // below is only for a newer one.
            if (!storedLoaded_ && thereIsAVersionDownloaded && AnyStoredParts()) {
                // Marks the stored parts as loaded, so StartLoading goes straight to the download
                // when a count arrives later.
                storedLoaded_ = true;
                engine::Log::Info("No parts count announced yet: the stored version is in use", kCategory);
                StartPass(false, {});
            }
            // Asked again later, less and less often; the timed check also asks for new values.
            Invoke(kCheckCall, static_cast<float>(std::min(secondsToRedownload, MAX_SECONDS_TO_REDOWNLOAD)),
                   [this] { CheckRemoteSettings(true); });
            GrowDelay();
            if (fetch) RemoteSettingsService::Of(GetWorld()).FetchNow();
        }
    } else if (!fetch) {
        // A timed check that asks for values has nothing new to compare yet; the update that
        // follows does.
        CheckForNewerVersion();
    }
    ++remoteUpdates;
}

// Reading the settings overwrites the version, count and addresses that a running pass works with,
// so during a pass the check is only noted and EndPass makes it.
void AssetBundleDownloadManager::CheckForNewerVersion() {
    if (pass_) {
        checkWhenPassEnds_ = true;
        return;
    }
    checkWhenPassEnds_ = false;
    bool partsReceived = false;
    bool download = false;
    // Entries already there keep their value; added ones start at 0, not tried.
    triedVersions_.resize(_assetBundles.size(), 0);
    for (std::size_t i = 0; i < _assetBundles.size(); ++i) {
        auto& bundle = _assetBundles[i];
        // The settings are read first, so each bundle's values are refreshed even if its version
        // was tried. With 4 in use and 5 tried without success, a second announcement of 5 starts
        // nothing, but 6 does.
        if (ReadRemoteSettings(bundle, partsReceived) && bundle.remoteVersion != triedVersions_[i]) {
            download = true;
            shouldUpdate = true;
            onShouldUpdate.Invoke();
        }
    }
    if (download) RedownloadAll();
}

// Works out the version in use, the announced version and the parts count, and writes them into
// the bundle for the passes. `partsReceived` is only ever set to true here, so the caller can
// collect it over all bundles.
bool AssetBundleDownloadManager::ReadRemoteSettings(RemoteAssetBundle& bundle, bool& partsReceived) {
    // Shipped files have no remote version: both counts come from the list of paths, so either
    // kind of pass loads the same files, and the bundle never counts as newer.
    if (bundle.isLocalAsset) {
        const int parts = static_cast<int>(std::min<std::size_t>(bundle.assetBundleURLs.size(), MAX_PARTS));
        bundle.assetBundlesParts = parts;
        bundle.lastDownloadedParts = parts;
        return false;
    }
    const auto& settings = RemoteSettingsService::Of(GetWorld());
    auto& prefs = GetWorld().Prefs();

    // Without a saved key, the bundle's own last version is the fallback.
    const int stored = prefs.GetInt(bundle.versionKeyName, static_cast<int>(bundle.lastVersionDownloaded));
    std::uint32_t version = bundle.versionLocal;
    bundle.lastDownloadedParts = 0;
    // A saved version counts only above versionLocal. With versionLocal 3, a saved 5 is used along
    // with its parts count, but a saved 3 leaves the count at 0 and no stored part is loaded. The
    // test for a positive value comes before the cast, which would turn a negative number into a
    // huge one.
    if (stored > 0 && static_cast<std::uint32_t>(stored) > bundle.versionLocal) {
        version = static_cast<std::uint32_t>(stored);
        const int parts = prefs.GetInt(bundle.versionKeyName + RemoteAssetBundle::PARTS, 0);
        bundle.lastDownloadedParts = std::clamp(parts, 0, MAX_PARTS);
    }
    bundle.lastVersionDownloaded = version;
    g_versionStats = version;

    // A negative version would read as a huge one and be downloaded over every later version.
    const int announced = settings.GetInt(bundle.remoteSettingVersionVariable, 1);
    if (announced < 0) {
        engine::Log::Warning("Remote version " + Number(announced) + " of " + engine::Printable(bundle.versionKeyName) +
                                 " refused: a version is not negative",
                             kCategory);
        // Taking the version in use as the announced one means the comparison below finds nothing
        // newer.
        bundle.remoteVersion = version;
    } else {
        bundle.remoteVersion = static_cast<std::uint32_t>(announced);
    }

    int parts = settings.GetInt(bundle.remoteSettingsAssetBundlesPartsVariable, -1);
    // -1 stands for no count announced and passes through unchanged. Other values are brought into
    // range: -5 becomes 0 and 40 becomes 32.
    if (parts < -1 || parts > MAX_PARTS) {
        const int clamped = std::clamp(parts, 0, MAX_PARTS);
        engine::Log::Warning("Remote parts count " + Number(parts) + " of " + engine::Printable(bundle.versionKeyName) +
                                 " taken as " + Number(clamped),
                             kCategory);
        parts = clamped;
    }
    bundle.assetBundlesParts = parts;
    bool newer = false;
    // A count of 0 is still an answer and ends the waiting, but it leaves the address list alone
    // and can't make the bundle newer, as there would be nothing to download.
    if (parts != -1) {
        partsReceived = true;
        if (parts > 0) {
            bundle.assetBundleURLs.clear();
            for (int i = 0; i < parts; ++i)
                bundle.assetBundleURLs.push_back(settings.GetString(bundle.remoteSettingUrlVariable + Number(i)));
            newer = bundle.remoteVersion > version;
        }
    }
    // Version 0 means there is none. The flag is shared by the bundles and is not taken back when
    // a later one has no version.
    if (version != 0) thereIsAVersionDownloaded = true;
    return newer;
}

// Loads the stored version first, if there is one and it is not in use yet, then downloads if a
// newer one was announced. The lambda looks at shouldUpdate when it runs, not when it is made.
void AssetBundleDownloadManager::StartLoading() {
    const auto download = [this] {
        if (shouldUpdate) StartPass(true, {});
    };
    if (storedLoaded_) {
        // The stored version is already in use: only the download is left.
        if (pass_) {
            // StartPass would turn the download away during a pass, so it is left to the check in
            // EndPass.
            checkWhenPassEnds_ = true;
        } else {
            download();
        }
    } else if (thereIsAVersionDownloaded) {
        storedLoaded_ = true;
        // The download is passed as `then`, which EndPass calls once the stored pass has been
        // cleared and a new one can start.
        StartPass(false, download);
    } else {
        download();
    }
}

bool AssetBundleDownloadManager::AnyStoredParts() const {
    return std::any_of(_assetBundles.begin(), _assetBundles.end(),
                       [](const RemoteAssetBundle& bundle) { return bundle.lastDownloadedParts > 0; });
}

void AssetBundleDownloadManager::RedownloadAll() { StartPass(true, {}); }

// Only one pass may exist; a request made during another is dropped together with its `then`.
// After a stored pass, pass_ is already empty or holds a newer pass when this returns.
void AssetBundleDownloadManager::StartPass(bool download, std::function<void()> then) {
    if (pass_) {
        engine::Log::Info("A bundle pass is running; the new one is not started", kCategory);
        return;
    }
    if (download) {
        // A retry still waiting is this very download.
        CancelInvoke(kRetryCall);
        // Versions are noted at the start rather than on success, so a failed version also counts
        // as tried. The delayed retry calls RedownloadAll directly and is not held back by this.
        triedVersions_.resize(_assetBundles.size(), 0);
        for (std::size_t i = 0; i < _assetBundles.size(); ++i) triedVersions_[i] = _assetBundles[i].remoteVersion;
    }
    pass_ = Pass{};  // assigned, not emplaced: clang cannot use the member initialisers of a type nested in a class being defined
    pass_->download = download;
    pass_->then = std::move(then);
    pass_->bundle = 0;
    // -1 tells NextPart that the bundle has not been opened yet.
    pass_->part = -1;
    NextPart();
}

// Moves the pass on until it ends or a download has to be waited for. In a bundle of two parts,
// `part` goes from -1 to 0, 1 and then 2, where EndBundle closes the bundle and sets it back to
// -1.
void AssetBundleDownloadManager::NextPart() {
    Pass& pass = *pass_;
    for (;;) {
        if (pass.bundle >= _assetBundles.size()) {
            // EndPass empties pass_, so `pass` must not be touched after it and the loop has to be
            // left at once.
            EndPass();
            return;
        }
        const RemoteAssetBundle& bundle = _assetBundles[pass.bundle];
        if (pass.part < 0) {
            pass.parts = pass.download ? bundle.assetBundlesParts : bundle.lastDownloadedParts;
            if (pass.parts < 1) {  // nothing to load: the bundle stays as it is
                ++pass.bundle;
                continue;
            }
            // One empty slot for each part. A part that fails leaves its slot null, and the
            // remaining parts are still tried.
            pass.fresh.assign(static_cast<std::size_t>(pass.parts), nullptr);
            pass.error = false;
        }
        ++pass.part;
        if (pass.part >= pass.parts) {
            EndBundle();
            continue;
        }
        if (bundle.isLocalAsset) {
            LoadLocalPart(bundle);
        } else if (pass.download) {
            DownloadPart(bundle);
            return;  // goes on when the part has arrived
        } else {
            LoadStoredPart(bundle);
        }
    }
}

// Looks the part up under the version in use. A missing or unreadable copy marks the bundle as
// failed without asking for a retry, and the pass goes on.
void AssetBundleDownloadManager::LoadStoredPart(const RemoteAssetBundle& bundle) {
    Pass& pass = *pass_;
    const auto& cache = GetWorld().Service<engine::BundleCache>();
    const auto bytes = cache.Load(CacheName(bundle, pass.part), bundle.lastVersionDownloaded);
    if (!bytes) {
        PartFailed("version " + Number(bundle.lastVersionDownloaded) + " is not stored", false);
        return;
    }
    auto archive = engine::BundleArchive::Read(*bytes, {}, "the stored " + CacheName(bundle, pass.part));
    if (!archive) {
        PartFailed("the stored copy of version " + Number(bundle.lastVersionDownloaded) + " does not read", false);
        return;
    }
    pass.fresh[static_cast<std::size_t>(pass.part)] =
        std::make_shared<const engine::BundleArchive>(std::move(*archive));
}

void AssetBundleDownloadManager::LoadLocalPart(const RemoteAssetBundle& bundle) {
    Pass& pass = *pass_;
    // The index stays within the list because a local bundle's parts count is taken from the
    // length of that same list.
    const std::string& path = bundle.assetBundleURLs[static_cast<std::size_t>(pass.part)];
    // Only a path that stays inside the assets folder is opened; any other fails the part.
    const auto inside = engine::Resources::RelativeInside(path);
    if (!inside) {
        PartFailed("the shipped path " + engine::Printable(path) + " leaves the assets folder", false);
        return;
    }
    auto archive = engine::BundleArchive::ReadFile(GetWorld().AssetsDir() / *inside);
    if (!archive) {
        PartFailed("the shipped file " + engine::Printable(path) + " does not read", false);
        return;
    }
    pass.fresh[static_cast<std::size_t>(pass.part)] =
        std::make_shared<const engine::BundleArchive>(std::move(*archive));
}

// Sends the request for one part and returns; OnPartDownloaded takes the result and moves the pass
// on.
void AssetBundleDownloadManager::DownloadPart(const RemoteAssetBundle& bundle) {
    Pass& pass = *pass_;
    const auto index = static_cast<std::size_t>(pass.part);
    std::string base;
    if (const auto* source = GetWorld().FindService<RemoteDocumentSource>()) base = source->Address();
    const std::string address =
        index < bundle.assetBundleURLs.size() ? ResolveAddress(bundle.assetBundleURLs[index], base) : std::string();
    engine::Log::Info("Downloading part " + Number(pass.part) + " of " + engine::Printable(bundle.versionKeyName) +
                          " version " + Number(bundle.remoteVersion) + " from " + engine::Printable(address),
                      kCategory);
    engine::WebRequest request;
    request.url = address;
    request.timeoutSeconds = 120;
    request.wakeOnProgress = true;
    // The handle is tested when the result comes, so a result arriving after the manager is gone
    // is ignored.
    request.onComplete = [self = engine::Handle<AssetBundleDownloadManager>(this)](const engine::WebResult& result) {
        if (self) self->OnPartDownloaded(result);
    };
    // Kept so that OnDestroy can cancel the request and DownloadProgress can read how far it is.
    pass.request = GetWorld().Service<engine::WebRequests>().Send(std::move(request));
}

// Takes a part only after three steps in order: the transfer succeeded, the bytes read as a
// bundle, and the cache stored them. Unreadable bytes therefore never reach the cache. Whether it
// worked or not, NextPart goes on with the next part.
void AssetBundleDownloadManager::OnPartDownloaded(const engine::WebResult& result) {
    if (!pass_) return;
    Pass& pass = *pass_;
    // The request is over; an empty handle keeps its progress from being added to the next part's
    // count.
    pass.request = {};
    const RemoteAssetBundle& bundle = _assetBundles[pass.bundle];
    if (!result.ok) {
        // Only a failure on the way (no connection, a timeout, a transfer cut short) may go
        // better later; an address refused before connecting, or an answer the server gave, not.
        PartFailed(result.error, result.failure == engine::WebResult::Failure::Network);
    } else if (auto archive =
                   engine::BundleArchive::Read(result.body, {}, "the downloaded " + CacheName(bundle, pass.part));
               !archive) {
        PartFailed("the downloaded part does not read as a bundle", false);
    } else if (!GetWorld().Service<engine::BundleCache>().Store(CacheName(bundle, pass.part), bundle.remoteVersion,
                                                                result.body)) {
        // Without a stored copy, the saved keys would name a version that the next start could not
        // load, so this fails the part even though its bytes were good.
        PartFailed("the downloaded part could not be stored", false);
    } else {
        pass.fresh[static_cast<std::size_t>(pass.part)] =
            std::make_shared<const engine::BundleArchive>(std::move(*archive));
    }
    NextPart();
}

void AssetBundleDownloadManager::PartFailed(const std::string& why, bool network) {
    Pass& pass = *pass_;
    const RemoteAssetBundle& bundle = _assetBundles[pass.bundle];
    engine::Log::Error("Part " + Number(pass.part) + " of " + engine::Printable(bundle.versionKeyName) +
                           (pass.download ? " not downloaded: " : " not loaded: ") + why,
                       kCategory);
    // `error` is cleared when the next bundle opens, while `networkError` lasts for the pass and
    // makes EndPass plan a retry.
    pass.error = true;
    if (network) pass.networkError = true;
}

// Closes the current bundle and sets the pass up for the next. One failed part rejects a whole
// downloaded bundle, but in a stored pass the parts that did load are put in use.
void AssetBundleDownloadManager::EndBundle() {
    Pass& pass = *pass_;
    RemoteAssetBundle& bundle = _assetBundles[pass.bundle];
    if (pass.error) pass.upToDate = false;
    if (pass.download) {
        // A download replaces the parts in use only whole: a failed one leaves the version in play.
        if (!pass.error) {
            bundle.assetBundles = std::move(pass.fresh);
            const std::uint32_t previous = bundle.lastVersionDownloaded;
            bundle.lastVersionDownloaded = bundle.remoteVersion;
            g_versionStats = bundle.remoteVersion;
            bundle.lastDownloadedParts = bundle.assetBundlesParts;
            // Shipped bundles are not in the cache, so they have no keys to save and no old copies
            // to remove.
            if (!bundle.isLocalAsset) {
                auto& prefs = GetWorld().Prefs();
                prefs.SetInt(bundle.versionKeyName, static_cast<int>(bundle.remoteVersion));
                prefs.SetInt(bundle.versionKeyName + RemoteAssetBundle::PARTS, bundle.assetBundlesParts);
                // The stored keys must name the new version before the old one may go.
                prefs.Save();
                auto& cache = GetWorld().Service<engine::BundleCache>();
                // Goes through all possible part numbers, not just the new count: after a change
                // from five parts to three, the old parts 3 and 4 are removed too.
                for (int part = 0; part < MAX_PARTS; ++part)
                    cache.PruneExcept(CacheName(bundle, part), bundle.remoteVersion);
            }
            engine::Log::Info("Version " + Number(bundle.remoteVersion) + " of " +
                                  engine::Printable(bundle.versionKeyName) + " in use (was " + Number(previous) + ")",
                              kCategory);
        }
    } else {
        // The stored version is what the device has: the parts that loaded are used.
        bundle.assetBundles = std::move(pass.fresh);
    }
    // Lets go of the parts collected by a failed download.
    pass.fresh.clear();
    ++pass.bundle;
    pass.part = -1;
}

// Reports the result and plans what follows. A clean download, or a clean stored pass with nothing
// newer announced, raises onUpToDate; a clean stored pass with a newer version announced raises
// the waiting event. A failure that did not come from the network raises neither event and plans
// no retry.
void AssetBundleDownloadManager::EndPass() {
    // The pass is moved out and pass_ emptied first, because the listeners and `then` may start a
    // new pass, which StartPass would refuse while the old one was there.
    Pass pass = std::move(*pass_);
    pass_.reset();
    if (pass.upToDate && (pass.download || !shouldUpdate)) {
        onUpToDate.Invoke();
    } else if (pass.networkError) {
        engine::Log::Info("Bundles downloaded again in " + Number(secondsToRedownload) + " s", kCategory);
        Invoke(kRetryCall, static_cast<float>(secondsToRedownload), [this] { RedownloadAll(); });
        GrowDelay();
    } else if (pass.upToDate && !pass.download && shouldUpdate) {
        onOldVersionChargedWaitingForNewVersion.Invoke();
    }
    if (pass.then) pass.then();
    // If a new pass has been started by now, the noted check waits for that one to end.
    if (checkWhenPassEnds_ && !pass_) CheckForNewerVersion();
}

// The first match wins, so an earlier bundle or part hides an asset of the same name in a later
// one. The pointer leads into a part in use, and EndBundle may replace that part: copy the bytes
// rather than keep the pointer.
const std::vector<std::uint8_t>* AssetBundleDownloadManager::LoadAsset(AssetKind kind,
                                                                       const std::string& assetName) const {
    if (assetName.empty()) return nullptr;
    const std::string entry = kind == AssetKind::Picture ? std::string(PICTURES_FOLDER) + assetName + PICTURES_EXTENSION
                                                         : std::string(TABLES_FOLDER) + assetName + TABLES_EXTENSION;
    for (const auto& bundle : _assetBundles) {
        for (const auto& part : bundle.assetBundles) {
            // A slot is null where a stored or shipped part failed to load.
            if (!part) continue;
            if (const auto* bytes = part->Find(entry)) return bytes;
        }
    }
    return nullptr;
}

// Decodes the picture and builds a new texture on each call; nothing is kept here for the next
// one. Null means that no part holds the picture or that it does not decode.
std::shared_ptr<engine::Texture> AssetBundleDownloadManager::LoadTexture(const std::string& assetName) {
    const auto* bytes = LoadAsset(AssetKind::Picture, assetName);
    if (!bytes) return nullptr;
    auto image = engine::PngCodec::Decode(*bytes, "content bundle picture " + assetName);
    if (!image) return nullptr;
    auto texture = std::make_shared<engine::Texture>(image->width, image->height, std::move(image->pixels));
    texture->SetName(assetName);
    return texture;
}

// Copies the bytes, so the text outlives the part it came from. An empty table gives an empty
// string, and only a missing one gives none.
std::optional<std::string> AssetBundleDownloadManager::LoadText(const std::string& assetName) {
    const auto* bytes = LoadAsset(AssetKind::Table, assetName);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// Measures the current bundle only, so it starts again from 0 with the next. Halfway through the
// second of four parts, `part` is 1 and the result is 1.5 / 4 = 0.375.
std::optional<float> AssetBundleDownloadManager::DownloadProgress() const {
    if (!pass_ || !pass_->download || pass_->parts < 1) return std::nullopt;
    const float part = pass_->request.Valid() ? pass_->request.Progress() : 0.0f;
    // `part` is -1 before a bundle's first part, which must count as nothing done rather than as a
    // negative amount.
    const float done = static_cast<float>(std::max(pass_->part, 0)) + part;
    return std::clamp(done / static_cast<float>(pass_->parts), 0.0f, 1.0f);
}

}  // namespace Generic::Remote
