/*
 * Puts a thin layer between SQLite and its default file system, so that a test can make writes
 * fail at a moment it chooses. A database opened with this layer's name comes through Open, which
 * opens the real file behind a small header and gives SQLite a method table of forwarders. Each
 * forwarder finds the inner file and passes the call on; Write alone looks at the flag first.
 * Instance has to be called before the first such open, since that is what registers the layer.
 */
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testing_support {

/// A SQLite file layer over the default one whose writes fail as on a full disk while `Full()` is
/// set: what a saved game meets when the disk fills up, without filling one.
class FailingVfs {
public:
    // The name to give as the VFS when opening a database; a database opened without it keeps the
    // default layer.
    static constexpr const char* Name = "vf-failing";

    /// Registers the layer once (not as the default) and returns it.
    static FailingVfs& Instance() {
        // SQLite keeps the pointer it is given at registration, so the object must outlive each
        // database that uses it; a static local lives until the program ends.
        static FailingVfs vfs;
        return vfs;
    }
    // One flag for all files of the layer, so a test that sets it should clear it again. It is
    // atomic because a test may switch it while another thread is writing.
    std::atomic<bool>& Full() { return full_; }

private:
    struct File {
        // Has to stay the first member: SQLite hands back a pointer to it, and the methods cast
        // that pointer to File.
        sqlite3_file base;      // our methods
        sqlite3_file* inner;    // the default layer's file, right after this header
    };

    FailingVfs() {
        inner_ = sqlite3_vfs_find(nullptr);
        // Starts as a copy, so whatever is not replaced below, such as deleting files or telling
        // the time, stays the default layer's own.
        vfs_ = *inner_;
        vfs_.zName = Name;
        // SQLite reserves this many bytes for each file it opens, so the size must cover our
        // header and the inner layer's file behind it. Asking for less would let the inner open
        // write past the end.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + inner_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 0);
    }

    static FailingVfs& Self(sqlite3_vfs* vfs) { return *static_cast<FailingVfs*>(vfs->pAppData); }
    static sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FailingVfs& self = Self(vfs);
        auto* wrapper = reinterpret_cast<File*>(file);
        // The inner file starts right after the header, in the extra room that szOsFile asked for.
        wrapper->inner = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        // The default layer gets its own VFS pointer and not ours, because pAppData in ours points
        // to this object.
        const int rc = self.inner_->xOpen(self.inner_, name, wrapper->inner, flags, outFlags);
        if (rc != SQLITE_OK || !wrapper->inner->pMethods) {
            // SQLite calls xClose on a file whose pMethods is set, even after a failed open; null
            // tells it that there is nothing to close.
            wrapper->base.pMethods = nullptr;
            return rc;
        }
        // The copy brings over the version number. The entries must then be replaced, because the
        // inner functions expect the inner file and would misread our header.
        self.methods_ = *wrapper->inner->pMethods;
        self.methods_.xClose = &Close;
        self.methods_.xWrite = &Write;
        self.methods_.xTruncate = &Truncate;
        self.methods_.xRead = &Read;
        self.methods_.xSync = &Sync;
        self.methods_.xFileSize = &FileSize;
        self.methods_.xLock = &Lock;
        self.methods_.xUnlock = &Unlock;
        self.methods_.xCheckReservedLock = &CheckReservedLock;
        self.methods_.xFileControl = &FileControl;
        self.methods_.xSectorSize = &SectorSize;
        self.methods_.xDeviceCharacteristics = &DeviceCharacteristics;
        // The shared-memory methods, which write-ahead logging uses, belong to the table from
        // version 2 on.
        if (self.methods_.iVersion >= 2) {
            self.methods_.xShmMap = &ShmMap;
            self.methods_.xShmLock = &ShmLock;
            self.methods_.xShmBarrier = &ShmBarrier;
            self.methods_.xShmUnmap = &ShmUnmap;
        }
        if (self.methods_.iVersion >= 3) {
            self.methods_.xFetch = nullptr;
            self.methods_.xUnfetch = nullptr;
            self.methods_.iVersion = 2;  // no memory-mapped reads, so every write goes through Write
        }
        wrapper->base.pMethods = &self.methods_;
        return SQLITE_OK;
    }

    static int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return Inner(f)->pMethods->xRead(Inner(f), out, n, at);
    }
    static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
        // Returns before the inner layer is reached, so not a byte of this write lands in the
        // file. Reads, truncation, syncs and locks still work while the flag is set, which lets
        // SQLite roll back and read what was saved before.
        if (Instance().full_) return SQLITE_FULL;
        return Inner(f)->pMethods->xWrite(Inner(f), data, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
    static int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
    static int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }

    sqlite3_vfs* inner_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::atomic<bool> full_{false};
};

}  // namespace testing_support
