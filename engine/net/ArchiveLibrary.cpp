/*
 * Loads libarchive at run time and hands out a table of its functions. The first call to Get runs
 * Load and keeps the outcome, so a failed load is not tried again and later calls return the same
 * pointer or null. Load gives the table out only when every symbol in it was found, so a caller
 * that has checked Get's result for null can call each pointer.
 */
#include "engine/net/ArchiveLibrary.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

std::optional<ArchiveLibrary> Load() {
    void* library = SharedLibrary::Open("libarchive.so.13", "libarchive", "no downloaded bundle can be read", "web");
    if (!library) return std::nullopt;
    ArchiveLibrary a;
    const auto has = [library](const char* name, auto& function) {
        return SharedLibrary::Resolve(library, name, function);
    };
    // The chain stops at the first missing symbol and leaves the later pointers null, which is why
    // a partly filled table is dropped below.
    const bool all = has("archive_read_new", a.read_new) &&
                     has("archive_read_support_filter_gzip", a.read_support_filter_gzip) &&
                     has("archive_read_support_format_tar", a.read_support_format_tar) &&
                     has("archive_read_support_format_zip_seekable", a.read_support_format_zip_seekable) &&
                     has("archive_read_open_memory", a.read_open_memory) &&
                     has("archive_read_open_filename", a.read_open_filename) &&
                     has("archive_read_next_header", a.read_next_header) && has("archive_read_data", a.read_data) &&
                     has("archive_read_free", a.read_free) && has("archive_error_string", a.error_string) &&
                     has("archive_entry_pathname", a.entry_pathname) &&
                     has("archive_entry_hardlink", a.entry_hardlink) &&
                     has("archive_entry_filetype", a.entry_filetype) && has("archive_entry_size", a.entry_size) &&
                     has("archive_entry_size_is_set", a.entry_size_is_set);
    if (!all) {
        Log::Error("libarchive is too old; no downloaded bundle can be read", "web");
        // The table dies with this return, so no pointer into the closed library remains.
        SharedLibrary::Close(library);
        return std::nullopt;
    }
    return a;  // kept loaded for the rest of the process
}

}  // namespace

const ArchiveLibrary* ArchiveLibrary::Get() {
    static const std::optional<ArchiveLibrary> loaded = Load();
    return loaded ? &*loaded : nullptr;
}

}  // namespace engine
