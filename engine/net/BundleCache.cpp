/*
 * Keeps downloaded bundles on disk as one numbered file per version in a folder per name. Each
 * public operation goes through CheckedFolder, directly or by way of Path, so a refused name ends
 * there with a log line and never becomes a path. Store writes a temporary file and renames it
 * into place; PruneExcept later clears whatever else is in the folder. Nothing is held in memory
 * but the root path, so each answer comes from the disk.
 */
#include "engine/net/BundleCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/util/Printable.h"

namespace engine {

namespace {

constexpr const char* kCategory = "web";
constexpr std::size_t kMaxNameLength = 100;

std::string FileName(std::uint32_t version) { return std::to_string(version) + ".bundle"; }

/// Writes and flushes `bytes` to a new file at `path`, so a rename afterwards publishes all of it.
bool WriteDurably(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal can interrupt the write before any byte is taken; that is no failure, so the
        // same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes also ends the loop, which would otherwise spin without getting
        // further.
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The size test comes first, so a short write fails without a flush.
    const bool ok = written == bytes.size() && ::fsync(fd) == 0;
    // The close stands first so that the descriptor is released even when the write failed.
    return ::close(fd) == 0 && ok;
}

}  // namespace

BundleCache::BundleCache(World& world) : BundleCache(world.DataDir() / "bundles") {}

BundleCache::BundleCache(std::filesystem::path root) : root_(std::move(root)) {}

bool BundleCache::IsValidName(std::string_view name) {
    // The empty test must precede front(), which needs a character. Barring a leading dot rules
    // out "." and ".." as well as hidden names.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char may hold for bytes above
        // 127.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// An empty path means the name was refused; callers test for it before they add a file name.
std::filesystem::path BundleCache::CheckedFolder(std::string_view name) const {
    if (IsValidName(name)) return root_ / std::string(name);
    Log::Error("Refused bundle name \"" + Printable(name) + "\": it must be letters, digits, '_', '-' or '.'",
               kCategory);
    return {};
}

std::filesystem::path BundleCache::Path(std::string_view name, std::uint32_t version) const {
    const auto folder = CheckedFolder(name);
    return folder.empty() ? folder : folder / FileName(version);
}

bool BundleCache::Has(std::string_view name, std::uint32_t version) const {
    const auto path = Path(name, version);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool BundleCache::Store(std::string_view name, std::uint32_t version, const std::vector<std::uint8_t>& bytes) {
    const auto folder = CheckedFolder(name);
    if (folder.empty()) return false;
    const auto target = folder / FileName(version);
    // Sits in the same folder as the target so the rename stays on one file system. Version 7 is
    // written as ".7.bundle.part" and becomes "7.bundle", so Has and Load never look at an
    // unfinished file.
    const auto temp = folder / ("." + FileName(version) + ".part");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !WriteDurably(temp, bytes)) {
        const std::string reason = error ? error.message() : std::strerror(errno);
        Log::Error("Could not write bundle " + target.string() + ": " + reason, kCategory);
        std::filesystem::remove(temp, error);
        return false;
    }
    // Replaces a file already stored for that version in one step.
    std::filesystem::rename(temp, target, error);
    if (error) {
        Log::Error("Could not store bundle " + target.string() + ": " + error.message(), kCategory);
        std::filesystem::remove(temp, error);
        return false;
    }
    return true;
}

bool BundleCache::PruneExcept(std::string_view name, std::uint32_t version) {
    const auto folder = CheckedFolder(name);
    if (folder.empty()) return false;
    const auto kept = folder / FileName(version);
    std::error_code error;
    // With no folder there is nothing to prune, which counts as success; a check that itself
    // failed does not.
    if (!std::filesystem::exists(folder, error)) return !error;
    bool pruned = true;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path() == kept) continue;
        // A separate error per entry, so one that cannot be removed is logged and the rest are
        // still tried.
        std::error_code removeError;
        std::filesystem::remove_all(entry.path(), removeError);
        if (removeError) {
            Log::Error("Could not remove old bundle " + entry.path().string() + ": " + removeError.message(),
                       kCategory);
            pruned = false;
        }
    }
    if (error) {
        Log::Error("Could not list bundles in " + folder.string() + ": " + error.message(), kCategory);
        return false;
    }
    return pruned;
}

std::optional<std::vector<std::uint8_t>> BundleCache::Load(std::string_view name, std::uint32_t version) const {
    const auto path = Path(name, version);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Could not read bundle " + path.string(), kCategory);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
