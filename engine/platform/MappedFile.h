#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

/// A file's bytes mapped read-only into memory: only the pages read are loaded, and they are
/// shared with every other program that maps the same file (a font, for one).
class MappedFile {
public:
    /// Maps `file`; empty when it cannot be opened or is empty.
    explicit MappedFile(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool Empty() const { return size_ == 0; }
    std::span<const std::uint8_t> Bytes() const { return {static_cast<const std::uint8_t*>(data_), size_}; }
    /// The bytes read so far are done with for now: their pages are given back, and read again from
    /// the file (most often still in the system's cache) when next read. The bytes stay the same.
    void Release() const;

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
