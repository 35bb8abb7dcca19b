#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

/// Makes `folder` read-only: by its permissions for a normal user, and for root (who ignores
/// them) by a read-only bind mount in a mount namespace of this test process's own. False, with
/// `why`, when the machine allows neither. UndoReadOnly makes it writable again.
inline bool MakeReadOnly(const std::filesystem::path& folder, std::string& why) {
    namespace fs = std::filesystem;
    if (geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
        return true;
    }
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        why = "this machine lets root make no read-only folder";
        return false;
    }
    return true;
}

inline void UndoReadOnly(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (geteuid() == 0) {
        umount2(folder.c_str(), MNT_DETACH);
    } else {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    }
}

}  // namespace testing_support
