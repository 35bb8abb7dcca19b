#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

/// The saved game in a SQLite file (WAL, synchronous=FULL), written by a thread of its own.
///
/// Every value is loaded at open, so reads stay in memory. Each frame's changes are written in one
/// transaction: a kill or power cut loses at most the frames still queued and never leaves a frame
/// half-written. When the writer falls behind, the frames waiting for it are folded into its next
/// transaction, which keeps every frame whole and the queue short.
///
/// An unreadable file is kept aside as "<name>.corrupt-<n>" (with its -wal and -shm) and a new save
/// is started; a file that cannot be opened for another reason (permissions, another process) is
/// left alone and the session plays from memory. Either way one error line (category "prefs") says
/// so. A write that fails while playing is logged once and retried with the next frame or save;
/// the values stay in memory meanwhile.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// The saved game of a data folder ("prefs.db" inside it); the folder is created if needed.
    static std::unique_ptr<SqlitePreferenceStore> ForDataDir(const std::filesystem::path& dataDir);

    explicit SqlitePreferenceStore(std::filesystem::path file);
    /// Commits the frame in progress and waits for the writer before closing the file.
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& File() const { return file_; }
    /// False when the session plays from memory only because the file could not be opened.
    bool IsPersistent() const { return connection_ != nullptr; }
    /// How many frames' changes are durable on disk so far (each EndFrame that changed something is one).
    std::uint64_t DurableFrames() const { return durableFrames_.load(); }
    void SetWrittenCallback(std::function<void()> callback) override;

protected:
    void Commit(ChangeSet changes) override;
    void WaitForCommits() override;

private:
    class Connection;

    void Open();
    void WriterLoop();
    bool Write(const ChangeSet& changes);

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;  ///< null when playing from memory only

    std::mutex mutex_;
    std::condition_variable wakeWriter_;
    std::condition_variable writerDone_;
    ChangeSet queued_;                ///< frames handed over and not yet durable, folded together
    std::uint64_t queuedFrames_ = 0;  ///< how many frames `queued_` holds
    std::uint64_t requested_ = 0;     ///< ticket of the latest request for a write attempt
    std::uint64_t attempted_ = 0;     ///< ticket the writer has last finished an attempt for
    bool stopping_ = false;
    bool failing_ = false;  ///< writer thread only: the last attempt failed (log once)
    std::atomic<std::uint64_t> durableFrames_{0};
    std::function<void()> written_;  ///< guarded by mutex_
    std::thread writer_;
};

}  // namespace engine
