#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/StaticState.h"
#include "engine/graphics/PngCodec.h"

namespace testing_support {

/// A fresh folder for one headless game on the built content, with class-wide state reset
/// around it. Mixed into the app tests' fixtures.
class HeadlessGameFolder {
protected:
    HeadlessGameFolder() {
        engine::StaticState::ResetAll();
        std::string pattern = (std::filesystem::temp_directory_path() / "vf-app-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~HeadlessGameFolder() {
        std::filesystem::remove_all(folder_);
        engine::StaticState::ResetAll();
    }
    HeadlessGameFolder(const HeadlessGameFolder&) = delete;
    HeadlessGameFolder& operator=(const HeadlessGameFolder&) = delete;

    /// Headless, in English, saving in the folder and writing screenshots to its "shots".
    app::AppOptions Options() const {
        app::AppOptions options;
        options.headless = true;
        options.dataDir = folder_ / "data";
        options.screenshotDir = folder_ / "shots";
        options.language = "en";
        options.assetsDir = VF_BINARY_DIR "/assets";
        return options;
    }

    /// The picture in `file`; none when it cannot be read or is not a PNG.
    static std::optional<engine::PngImage> ReadPng(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return engine::PngCodec::Decode(bytes, file.string());
    }

    std::filesystem::path folder_;
};

}  // namespace testing_support
