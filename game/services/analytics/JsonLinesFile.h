#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

/// A file that grows by one line per record. Past `maxBytes` it moves aside as "<name>.1" (the
/// previous ".1" goes) and a new file starts, so a long-lived game never fills the disk.
class JsonLinesFile {
public:
    JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes);

    /// Appends `line` (without its line break). A file that cannot be written is logged once;
    /// the record is then lost, the game goes on.
    void Append(const std::string& line);
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::uintmax_t maxBytes_;
    bool failureLogged_ = false;
};
