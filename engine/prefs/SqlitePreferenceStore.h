#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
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
/// An unreadable file is kept aside as "<name>.corrupt-<n>" (with its -wal and -shm; n grows, and
/// only the last KeptDamagedCopies are kept) and a new save is started. A file that can be read
/// but not written (a read-only file, folder or disk) is read, and the session plays from it in
/// memory; a file that cannot be opened for another reason (another process) is left alone and
/// the session plays from memory. Each of these is one error line (category "prefs"), and
/// SaveStatus() tells the game, which tells the player. A write that fails while playing (a full
/// disk) is logged once and retried with the next frame, every RetrySeconds and at each save; the
/// values stay in memory meanwhile, so nothing is lost while the game runs.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    /// The saved game of a data folder ("prefs.db" inside it); the folder is created if needed.
    static std::unique_ptr<SqlitePreferenceStore> ForDataDir(const std::filesystem::path& dataDir);
    /// The same on the registered SQLite file layer `vfs` (the default one when empty).
    static std::unique_ptr<SqlitePreferenceStore> ForDataDirOnLayer(const std::filesystem::path& dataDir,
                                                                    std::string vfs);

    /// Damaged saves kept aside; older ones are removed when another is moved aside.
    static constexpr int KeptDamagedCopies = 3;
    /// How often a failed write is tried again while nothing new arrives.
    static constexpr double RetrySeconds = 1.0;

    /// `vfs` names a registered SQLite file layer to use instead of the default one (tests put
    /// one in that fails writes as a full disk would).
    explicit SqlitePreferenceStore(std::filesystem::path file, std::string vfs = {});
    /// Commits the frame in progress and waits for the writer before closing the file.
    ~SqlitePreferenceStore() override;

    const std::filesystem::path& File() const { return file_; }
    /// False when the session plays from memory only because the file could not be opened.
    bool IsPersistent() const { return connection_ != nullptr; }
    /// How many frames' changes are durable on disk so far (each EndFrame that changed something is one).
    std::uint64_t DurableFrames() const { return durableFrames_.load(); }
    void SetWrittenCallback(std::function<void()> callback) override;
    Status SaveStatus() const override;

protected:
    void Commit(ChangeSet changes) override;
    void WaitForCommits() override;

private:
    class Connection;

    void Open();
    void WriterLoop();
    bool Write(const ChangeSet& changes);

    /// Reads the values of a file that cannot be written; false (logged by the caller) when even
    /// that fails.
    bool LoadReadOnly(std::string& failure);

    std::filesystem::path file_;
    std::string vfs_;
    std::unique_ptr<Connection> connection_;  ///< null when playing from memory only
    bool readOnly_ = false;
    bool startedAfresh_ = false;
    std::atomic<bool> writeFailing_{false};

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
