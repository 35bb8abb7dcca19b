#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct archive;

namespace engine {

/// How much one bundle may hold once unpacked: a download is outside data, and a small archive
/// can unpack to far more than it weighs.
struct BundleArchiveLimits {
    std::size_t maxEntries = 4096;                   ///< every entry counts, folders too
    std::uint64_t maxEntryBytes = 16ull << 20;       ///< one file, unpacked
    std::uint64_t maxTotalBytes = 256ull << 20;      ///< all files together, unpacked
};

/// A content bundle read whole into memory: its files by name ("tables/FilmLevels.csv",
/// "FilmsObjects/up_house.png"). A zip or a tar, the tar optionally gzip-compressed.
///
/// A bundle is refused whole, with one log line (category "web") naming the entry and the
/// reason, when any entry could reach outside the folder it would unpack into (an absolute name,
/// a ".." part, a backslash), is a link (symbolic or hard), a device file, a fifo or a socket,
/// appears twice, or is over its cap; when it holds more entries or bytes than the caps; and when
/// it is truncated, empty or not an archive at all. Folders are skipped, and "." parts of names
/// are dropped ("./tables/Films.csv" is "tables/Films.csv").
class BundleArchive {
public:
    /// `source` names the bytes in the log line of a refusal.
    static std::optional<BundleArchive> Read(std::span<const std::uint8_t> bytes, const BundleArchiveLimits& limits = {},
                                             std::string_view source = "in memory");
    static std::optional<BundleArchive> ReadFile(const std::filesystem::path& file,
                                                 const BundleArchiveLimits& limits = {});

    /// Whether the bundle holds the file of that full name.
    bool Contains(std::string_view name) const;
    /// The file's bytes; none when the bundle has no file of that name.
    const std::vector<std::uint8_t>* Find(std::string_view name) const;
    /// The files' names in archive order.
    const std::vector<std::string>& Names() const { return names_; }

    /// The name as stored in the bundle ("." parts dropped), or none with `why` set when the
    /// name could reach outside the bundle's folder.
    static std::optional<std::string> CheckedName(std::string_view raw, std::string& why);

private:
    BundleArchive() = default;

    /// Reads every entry through `open` (which opens the reader on its input).
    static std::optional<BundleArchive> ReadWith(const std::function<int(::archive*)>& open,
                                                 std::string_view source, const BundleArchiveLimits& limits);

    std::vector<std::string> names_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
};

}  // namespace engine
