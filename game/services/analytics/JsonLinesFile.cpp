/*
 * Appends records to a size-limited text file, opening it anew on each call so that the rename
 * happens while no stream of this object holds it.
 */
#include "game/services/analytics/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

void JsonLinesFile::Append(const std::string& line) {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    // A missing file sets the error and skips the move. The +1 is the line break: with a limit of
    // 100, 90 bytes plus a 10-byte line make 101 and move the file first.
    if (const auto size = std::filesystem::file_size(path_, error); !error && size + line.size() + 1 > maxBytes_) {
        std::filesystem::path older = path_;
        older += ".1";
        std::filesystem::rename(path_, older, error);
    }
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out && !failureLogged_) {
        failureLogged_ = true;
        engine::Log::Warning("Analytics file " + path_.string() + " cannot be written; its events are lost",
                             "analytics");
    }
}
