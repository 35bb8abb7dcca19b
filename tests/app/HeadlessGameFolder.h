#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/StaticState.h"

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

    std::filesystem::path folder_;
};

}  // namespace testing_support
