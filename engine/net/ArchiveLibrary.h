#pragma once

#include <archive.h>
#include <archive_entry.h>

namespace engine {

/// libarchive's reader, loaded the first time a bundle is opened: a game that never plays a
/// downloaded bundle never maps it, nor the compression libraries it pulls in, at start-up.
struct ArchiveLibrary {
    /// The loaded library; null (with one log line, once) when it cannot be loaded.
    static const ArchiveLibrary* Get();

    struct archive* (*read_new)() = nullptr;
    int (*read_support_filter_gzip)(struct archive* reader) = nullptr;
    int (*read_support_format_tar)(struct archive* reader) = nullptr;
    int (*read_support_format_zip_seekable)(struct archive* reader) = nullptr;
    int (*read_open_memory)(struct archive* reader, const void* bytes, size_t size) = nullptr;
    int (*read_open_filename)(struct archive* reader, const char* file, size_t blockSize) = nullptr;
    int (*read_next_header)(struct archive* reader, struct archive_entry** entry) = nullptr;
    la_ssize_t (*read_data)(struct archive* reader, void* buffer, size_t size) = nullptr;
    int (*read_free)(struct archive* reader) = nullptr;
    const char* (*error_string)(struct archive* reader) = nullptr;
    const char* (*entry_pathname)(struct archive_entry* entry) = nullptr;
    const char* (*entry_hardlink)(struct archive_entry* entry) = nullptr;
    __LA_MODE_T (*entry_filetype)(struct archive_entry* entry) = nullptr;
    la_int64_t (*entry_size)(struct archive_entry* entry) = nullptr;
    int (*entry_size_is_set)(struct archive_entry* entry) = nullptr;
};

}  // namespace engine
