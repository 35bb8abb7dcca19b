#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// Writes bundle archives with libarchive's writer, including entries no bundle should hold
/// (links, devices, names that climb out of their folder), so the reader can be shown them.
class ArchiveFixture {
public:
    enum class Format { Tar, TarGz, Zip };
    enum class Kind { File, Folder, SymbolicLink, HardLink, Fifo, CharDevice };

    struct Entry {
        Entry(std::string name_, std::string data_ = {}, Kind kind_ = Kind::File, std::string target_ = {})
            : name(std::move(name_)), data(std::move(data_)), kind(kind_), target(std::move(target_)) {}

        std::string name;
        std::string data;      ///< a file's bytes
        Kind kind = Kind::File;
        std::string target;    ///< a link's target
    };

    static std::vector<std::uint8_t> Write(Format format, const std::vector<Entry>& entries);
    /// A file entry of `size` bytes that do not compress.
    static Entry File(std::string name, std::size_t size);
};

}  // namespace testing_support
