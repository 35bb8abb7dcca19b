#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

/// What the command line leaves to the process: where the user's data lives, whether there is a
/// display, where the executable is. Read once by FromProcess; tests fill it by hand.
struct AppEnvironment {
    std::string xdgDataHome;
    std::string home;
    bool hasDisplay = false;
    std::filesystem::path executableDir;

    static AppEnvironment FromProcess(const char* argv0);
};

/// The command line of the game, checked before anything starts.
struct AppOptions {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;  ///< empty when no assets folder was found
    std::string language;             ///< "es", "en" or empty for the device's own
    bool headless = false;
    bool headlessForNoDisplay = false;  ///< headless only because there is no display
    std::filesystem::path screenshotDir;
    std::filesystem::path scriptFile;
    std::optional<int> frames;
    /// Levels the game plays by itself before it quits.
    std::optional<int> autoplay;
    bool help = false;

    /// The options, or a message saying what is wrong with them. `args` excludes the program name.
    static std::variant<AppOptions, std::string> Parse(const std::vector<std::string>& args,
                                                       const AppEnvironment& environment);
    static std::string Usage();
};

}  // namespace app
