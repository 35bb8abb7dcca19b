#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/World.h"
#include "engine/net/WebRequests.h"
#include "game/services/remote/RemoteDocument.h"

/// Fetches the remote document (see RemoteDocument) for both remote services from one address:
/// an http or https URL, or a file path (optionally written "file://..."). A relative path is
/// taken from the shipped assets, so the game plays offline on "remote/default.json"; like every
/// resource path it must stay inside that folder (no ".." component).
///
/// Fetching never blocks a frame: the web transfer or the file read runs in the background and
/// its result is handed out at the start of a later frame; no frame ever waits for the reader.
/// Only a regular file is read (a FIFO or a device is refused without waiting for a writer), and
/// a read that has not finished within the timeout (a file on a hung mount) fails as a download
/// would; the reader is then left behind and its late result dropped. A failed fetch (unreadable
/// file, server down, an error status, a timeout, a document that does not parse) is logged once
/// and handed out as a failure, so the services keep the values they have.
///
/// The last document fetched is kept in the data folder (KeptFile) and read back when the source
/// is made (KeptDocument), so the remote settings of a start without the server are those of the
/// last good fetch until a fetch succeeds.
class RemoteDocumentSource final : public engine::WorldService {
public:
    static constexpr const char* kDefaultAddress = "remote/default.json";
    /// Remote documents are small; anything larger is refused rather than read.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    explicit RemoteDocumentSource(engine::World& world);
    RemoteDocumentSource(const RemoteDocumentSource&) = delete;
    RemoteDocumentSource& operator=(const RemoteDocumentSource&) = delete;
    ~RemoteDocumentSource() override;

    const std::string& Address() const { return address_; }
    /// Where the next fetch reads from; a fetch already running still completes from the old one.
    void SetAddress(std::string address) { address_ = std::move(address); }
    double TimeoutSeconds() const { return timeoutSeconds_; }
    void SetTimeoutSeconds(double seconds) { timeoutSeconds_ = seconds; }

    /// Starts a fetch; while one is running, a second request just waits for the same result.
    void Fetch();
    bool Fetching() const { return fetching_; }

    /// `<data folder>/remote/document.json`; empty when the world has no data folder.
    const std::filesystem::path& KeptFile() const { return keptFile_; }
    /// The document kept by an earlier run; none when there is none or it does not read.
    const std::optional<RemoteDocument>& KeptDocument() const { return kept_; }
    /// The document of the last successful fetch, for a service that starts after it arrived.
    const std::optional<RemoteDocument>& LastDocument() const { return last_; }

    /// Invoked with the document when a fetch succeeded, or with nothing when it failed.
    engine::EventList<const std::optional<RemoteDocument>&>& Completed() { return completed_; }

    void OnFrameBegin() override;

private:
    struct FileRead {
        bool ok = false;
        std::string bytes;
        std::string error;
    };
    /// A file read in flight, shared with its reader thread, which may outlive this source.
    struct PendingRead {
        std::mutex mutex;
        bool done = false;
        FileRead result;
        /// Wakes the frame loop when the read is done; cleared when the source goes.
        std::function<void()> wake;
    };

    static bool IsWebAddress(const std::string& address);
    /// The file to read, or none when a relative path would leave the assets folder.
    std::optional<std::string> FilePath(const std::string& address) const;
    static FileRead ReadFile(const std::string& path);
    void Deliver(const std::string& address, bool ok, std::string_view bytes, const std::string& error);
    void ReadKept();
    void Keep(std::string_view bytes) const;

    engine::World& world_;
    std::filesystem::path keptFile_;
    std::string address_ = kDefaultAddress;
    double timeoutSeconds_ = 10;
    bool fetching_ = false;
    std::string fileAddress_;  ///< the address of the file read in flight
    std::shared_ptr<PendingRead> fileRead_;
    std::chrono::steady_clock::time_point fileDeadline_;
    std::optional<RemoteDocument> last_;
    std::optional<RemoteDocument> kept_;
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
    engine::EventList<const std::optional<RemoteDocument>&> completed_;
};
