/*
 * Unpacks a zip or tar into memory and refuses the whole bundle at the first entry that breaks a
 * rule. Read and ReadFile turn away empty input, then hand ReadWith a function that opens the
 * libarchive reader on bytes or on a file. ReadWith walks the entries in order, checking count,
 * name, type and size before it unpacks the data, and fills names_ and files_ together. A refusal
 * returns nothing, so a caller never sees a half-read bundle.
 */
#include "engine/net/BundleArchive.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/ArchiveLibrary.h"
#include "engine/util/Printable.h"

namespace engine {

namespace {

constexpr const char* kCategory = "web";
constexpr std::size_t kChunkBytes = 64 * 1024;

std::string Quoted(std::string_view name) { return "\"" + Printable(name) + "\""; }

void Refuse(std::string_view source, std::string_view reason) {
    Log::Error("Refused bundle " + std::string(source) + ": " + std::string(reason), kCategory);
}

// Copies the text out, because libarchive owns it and the reader is freed when ReadWith returns.
std::string ErrorOf(const ArchiveLibrary& library, ::archive* reader) {
    const char* text = library.error_string(reader);
    return text ? Printable(text) : std::string("no reason given");
}

/// What makes an entry other than a file or a folder unsafe to unpack, or empty when it is one.
std::string TypeProblem(const ArchiveLibrary& library, archive_entry* entry) {
    // A link target is held apart from the file type, so the switch below could take a hard link
    // for a plain file.
    if (library.entry_hardlink(entry) != nullptr) return "is a hard link";
    switch (library.entry_filetype(entry)) {
        case AE_IFREG:
        case AE_IFDIR: return {};
        case AE_IFLNK: return "is a symbolic link";
        case AE_IFCHR:
        case AE_IFBLK: return "is a device file";
        case AE_IFIFO: return "is a fifo";
        case AE_IFSOCK: return "is a socket";
        default: return "is not a file";
    }
}

}  // namespace

// Rebuilds the name part by part, dropping empty and "." parts: "./tables//Films.csv" becomes
// "tables/Films.csv", and "./" becomes an empty name, which the caller has to handle. A ".." part
// is refused wherever it stands, even in "a/../b", which would stay inside the folder.
std::optional<std::string> BundleArchive::CheckedName(std::string_view raw, std::string& why) {
    if (raw.starts_with('/')) {
        why = "is an absolute path";
        return std::nullopt;
    }
    if (raw.find('\\') != std::string_view::npos) {
        why = "holds a backslash, a folder separator elsewhere";
        return std::nullopt;
    }
    std::string name;
    while (!raw.empty()) {
        // With no slash left, find gives npos and min turns it into the rest of the name. For
        // "a/b" the first round takes "a" and drops two characters; the second takes "b" and drops
        // one, the clamp below keeping the removal within the name.
        const std::size_t slash = std::min(raw.find('/'), raw.size());
        const std::string_view part = raw.substr(0, slash);
        raw.remove_prefix(std::min(slash + 1, raw.size()));
        // Only a whole part counts, so "a..b" is an ordinary name.
        if (part == "..") {
            why = "has a \"..\" part";
            return std::nullopt;
        }
        if (part.empty() || part == ".") continue;
        if (!name.empty()) name += '/';
        name += part;
    }
    return name;
}

std::optional<BundleArchive> BundleArchive::Read(std::span<const std::uint8_t> bytes, const BundleArchiveLimits& limits,
                                                 std::string_view source) {
    if (bytes.empty()) {
        Refuse(source, "it is empty");
        return std::nullopt;
    }
    // May be null here: ReadWith checks the same pointer before it calls the function that uses
    // it.
    const ArchiveLibrary* library = ArchiveLibrary::Get();
    return ReadWith(
        [&](::archive* reader) { return library->read_open_memory(reader, bytes.data(), bytes.size()); }, source,
        limits);
}

std::optional<BundleArchive> BundleArchive::ReadFile(const std::filesystem::path& file,
                                                     const BundleArchiveLimits& limits) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        Refuse(file.string(), "it cannot be read (" + error.message() + ")");
        return std::nullopt;
    }
    if (size == 0) {
        Refuse(file.string(), "it is empty");
        return std::nullopt;
    }
    const ArchiveLibrary* library = ArchiveLibrary::Get();
    return ReadWith([&](::archive* reader) { return library->read_open_filename(reader, file.c_str(), kChunkBytes); },
                    file.string(), limits);
}

std::optional<BundleArchive> BundleArchive::ReadWith(const std::function<int(::archive*)>& open,
                                                     std::string_view source, const BundleArchiveLimits& limits) {
    const ArchiveLibrary* library = ArchiveLibrary::Get();
    if (!library) {
        Refuse(source, "the archive library is missing");
        return std::nullopt;
    }
    ::archive* reader = library->read_new();
    if (!reader) {
        Refuse(source, "out of memory");
        return std::nullopt;
    }
    // Frees the reader on every way out of the function, the many refusals included.
    struct Closer {
        const ArchiveLibrary* library;
        ::archive* reader;
        ~Closer() { library->read_free(reader); }
    } closer{library, reader};

    library->read_support_filter_gzip(reader);
    library->read_support_format_tar(reader);
    // A zip is read by its central directory, the index every unpacker trusts: one whose
    // directory is cut off is refused, and local headers that disagree with it are never used.
    library->read_support_format_zip_seekable(reader);
    if (open(reader) != ARCHIVE_OK) {
        Refuse(source, "it is not a whole zip or tar archive (" + ErrorOf(*library, reader) + ")");
        return std::nullopt;
    }

    BundleArchive bundle;
    std::size_t entries = 0;
    std::uint64_t total = 0;
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = library->read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF) break;
        // Statuses worse than a warning are lower numbers, so an entry that came with a mere
        // warning is still read.
        if (status < ARCHIVE_WARN || !entry) {
            Refuse(source, "it is truncated or unreadable after " + std::to_string(entries) + " entries (" +
                               ErrorOf(*library, reader) + ")");
            return std::nullopt;
        }
        // Counted before folders are skipped, so an archive of nothing but folders also reaches
        // the cap. With a cap of 2, the third entry is refused.
        if (++entries > limits.maxEntries) {
            Refuse(source, "it holds more than " + std::to_string(limits.maxEntries) + " entries");
            return std::nullopt;
        }
        const char* rawName = library->entry_pathname(entry);
        if (!rawName) {
            Refuse(source, "entry " + std::to_string(entries) + " has no readable name");
            return std::nullopt;
        }
        const auto refuseEntry = [&](std::string_view reason) {
            Refuse(source, "entry " + Quoted(rawName) + " " + std::string(reason));
            return std::nullopt;
        };
        std::string why;
        const auto name = CheckedName(rawName, why);
        if (!name) return refuseEntry(why);
        if (const std::string problem = TypeProblem(*library, entry); !problem.empty()) return refuseEntry(problem);
        // Folders are skipped before the empty-name check, since the root folder "./" cleans to an
        // empty name and is harmless, while a file with no name cannot be stored.
        if (library->entry_filetype(entry) == AE_IFDIR) continue;
        if (name->empty()) return refuseEntry("has no name");
        // Compares cleaned names, so "a.csv" and "./a.csv" count as the same file.
        if (bundle.files_.contains(*name)) return refuseEntry("appears twice");

        // The smaller of the per-entry cap and what the total still allows. With the default
        // limits and 250 MiB already read, 6 MiB remain, so a 10 MiB entry is refused for the
        // total although it is under 16 MiB. The inner min keeps the unsigned subtraction from
        // wrapping.
        const std::uint64_t entryCap = std::min(limits.maxEntryBytes, limits.maxTotalBytes - std::min(total, limits.maxTotalBytes));
        const bool sized = library->entry_size_is_set(entry) != 0;
        const std::int64_t declared = sized ? library->entry_size(entry) : 0;
        const auto overCap = [&](std::uint64_t bytes) -> std::optional<BundleArchive> {
            if (bytes > limits.maxEntryBytes) {
                return refuseEntry("is over the cap of " + std::to_string(limits.maxEntryBytes) + " bytes for one entry");
            }
            return refuseEntry("takes the bundle over its cap of " + std::to_string(limits.maxTotalBytes) + " bytes");
        };
        // Has to come before the cast below, which would turn -1 into a huge size and report the
        // wrong reason.
        if (sized && declared < 0) return refuseEntry("has a negative size");
        // Refuses by the declared size before any of the entry's data is unpacked.
        if (sized && static_cast<std::uint64_t>(declared) > entryCap) return overCap(static_cast<std::uint64_t>(declared));

        std::vector<std::uint8_t> data;
        for (;;) {
            // Grows the buffer by one chunk, reads into the new part and trims it to what arrived;
            // a read of 0 ends the entry.
            const std::size_t before = data.size();
            data.resize(before + kChunkBytes);
            const la_ssize_t read = library->read_data(reader, data.data() + before, kChunkBytes);
            if (read < 0) {
                return refuseEntry("is truncated or unreadable (" + ErrorOf(*library, reader) + ")");
            }
            data.resize(before + static_cast<std::size_t>(read));
            if (read == 0) break;
            // Checked after each chunk, because the size may be unset or differ from the data. The
            // buffer thus passes the cap by at most one chunk before the entry is refused.
            if (data.size() > entryCap) return overCap(data.size());
        }
        if (sized && data.size() != static_cast<std::uint64_t>(declared)) {
            return refuseEntry("is truncated: " + std::to_string(data.size()) + " of " + std::to_string(declared) +
                               " bytes");
        }
        total += data.size();
        // The last, empty read also grew the buffer by a chunk; this asks for the spare room back
        // before the bytes are kept.
        data.shrink_to_fit();
        bundle.names_.push_back(*name);
        bundle.files_.emplace(*name, std::move(data));
    }
    return bundle;
}

bool BundleArchive::Contains(std::string_view name) const { return files_.find(name) != files_.end(); }

// The pointer leads into this bundle's map, so it must not outlive the bundle.
const std::vector<std::uint8_t>* BundleArchive::Find(std::string_view name) const {
    const auto found = files_.find(name);
    return found == files_.end() ? nullptr : &found->second;
}

}  // namespace engine
