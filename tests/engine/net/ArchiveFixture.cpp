/*
 * Writes an archive into a byte vector through libarchive. Write sets up the format and filter
 * before opening, because the first output depends on them, then passes each entry's header and
 * data on, and the Append callback collects the bytes. Closing the writer adds the archive's
 * ending, so the vector is complete only after that.
 */
#include "tests/engine/net/ArchiveFixture.h"

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace testing_support {

namespace {

// client is the output vector handed to archive_write_open. The return value tells libarchive how
// many bytes were taken, so it must be the full length.
la_ssize_t Append(struct archive*, void* client, const void* buffer, size_t length) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(client);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    out.insert(out.end(), bytes, bytes + length);
    return static_cast<la_ssize_t>(length);
}

unsigned int FileType(ArchiveFixture::Kind kind) {
    switch (kind) {
        case ArchiveFixture::Kind::Folder: return AE_IFDIR;
        case ArchiveFixture::Kind::SymbolicLink: return AE_IFLNK;
        case ArchiveFixture::Kind::Fifo: return AE_IFIFO;
        case ArchiveFixture::Kind::CharDevice: return AE_IFCHR;
        case ArchiveFixture::Kind::File:
        case ArchiveFixture::Kind::HardLink: break;
    }
    // A hard link is stored as a regular file too; the target set in Write makes it a link.
    return AE_IFREG;
}

}  // namespace

std::vector<std::uint8_t> ArchiveFixture::Write(Format format, const std::vector<Entry>& entries) {
    std::vector<std::uint8_t> out;
    struct archive* writer = archive_write_new();
    if (format == Format::Zip) {
        archive_write_set_format_zip(writer);
    } else {
        archive_write_set_format_pax_restricted(writer);
        if (format == Format::TarGz) archive_write_add_filter_gzip(writer);
    }
    // Stops libarchive from padding the last block, so a tar ends right after its two zero blocks
    // of 512 bytes. BundleArchiveTest counts on those 1024 bytes when it places its cuts.
    archive_write_set_bytes_in_last_block(writer, 1);
    if (archive_write_open(writer, &out, nullptr, Append, nullptr) != ARCHIVE_OK) {
        throw std::runtime_error(archive_error_string(writer));
    }
    for (const auto& item : entries) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, item.name.c_str());
        archive_entry_set_filetype(entry, FileType(item.kind));
        archive_entry_set_perm(entry, item.kind == Kind::Folder ? 0755 : 0644);
        if (item.kind == Kind::SymbolicLink) archive_entry_set_symlink(entry, item.target.c_str());
        if (item.kind == Kind::HardLink) archive_entry_set_hardlink(entry, item.target.c_str());
        if (item.kind == Kind::CharDevice) archive_entry_set_rdev(entry, 0x0103);
        const bool hasData = item.kind == Kind::File;
        archive_entry_set_size(entry, hasData ? static_cast<la_int64_t>(item.data.size()) : 0);
        // Warnings are let through; only results below ARCHIVE_WARN count as failure.
        if (archive_write_header(writer, entry) < ARCHIVE_WARN) {
            throw std::runtime_error(archive_error_string(writer));
        }
        if (hasData && !item.data.empty()) archive_write_data(writer, item.data.data(), item.data.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

// The bytes depend on name and size alone, so a test can call this again to get the expected
// contents.
ArchiveFixture::Entry ArchiveFixture::File(std::string name, std::size_t size) {
    Entry entry{std::move(name), std::string(size, '\0')};
    // Noise, so a compressed archive is as long as its files and a cut lands inside one.
    std::uint32_t state = static_cast<std::uint32_t>(size + entry.name.size() * 7919) * 2654435761u + 1;
    for (const char c : entry.name) state = state * 31 + static_cast<unsigned char>(c);
    for (auto& byte : entry.data) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return entry;
}

}  // namespace testing_support
