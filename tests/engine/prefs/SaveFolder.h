/*
 * Gives a saved-game test a temporary folder of its own and collects the log while the test runs.
 * Stores opened through it share that folder, so closing one and opening another plays a restart
 * of the game. Raw reads and writes of whole files let a test stage damage and compare bytes.
 * Destruction detaches the log sink, turns echoing back on and deletes the folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace testing_support {

/// A fresh data folder for one saved-game test, with the log captured (and not echoed) meanwhile.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorflick-prefs-XXXXXX").string();
        // mkdtemp fills in the X characters in the string itself, so the path is taken from it
        // afterwards. On failure the path stays empty and the destructor deletes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        engine::Log::SetEcho(false);
        engine::Log::AddSink(log_);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
    ~SaveFolder() {
        engine::Log::RemoveSink(log_);
        engine::Log::SetEcho(true);
        // With an error_code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File() const { return path_ / "prefs.db"; }
    engine::CaptureSink& Log() { return *log_; }
    std::unique_ptr<engine::SqlitePreferenceStore> Open() const {
        return engine::SqlitePreferenceStore::ForDataDir(path_);
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

private:
    std::filesystem::path path_;
    std::shared_ptr<engine::CaptureSink> log_ = std::make_shared<engine::CaptureSink>();
};

}  // namespace testing_support
