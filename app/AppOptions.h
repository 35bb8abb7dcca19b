#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/time/DateTime.h"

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
    std::string remoteAddress;        ///< where the remote settings come from; empty: the shipped file
    std::vector<std::string> links;   ///< links the game was opened with (referrals), in order
    bool headless = false;
    bool headlessForNoDisplay = false;  ///< headless only because there is no display
    std::filesystem::path screenshotDir;
    std::filesystem::path scriptFile;
    std::optional<int> frames;
    /// Levels the game plays by itself before it quits.
    std::optional<int> autoplay;
    /// The mode autoplay starts from the menu: "normal", "endless" or "child".
    std::string autoplayMode = "normal";
    /// A test clock: the game's wall clock runs this many seconds ahead of the real one (behind
    /// when negative), to try what happens after a wait without waiting.
    double clockOffsetSeconds = 0;
    bool help = false;
    /// Not options of the command line: a run that draws the same frames every time (reference
    /// frames) starts its wall clock here, moved only by frame time, and seeds the world's random.
    std::optional<engine::DateTime> fixedClockStart;
    std::uint32_t seed = 0;
    /// Not an option of the command line either: a registered SQLite file layer for the saved
    /// game (tests put in one whose writes fail as on a full disk).
    std::string saveFileLayer;

    /// The options, or a message saying what is wrong with them. `args` excludes the program name.
    static std::variant<AppOptions, std::string> Parse(const std::vector<std::string>& args,
                                                       const AppEnvironment& environment);
    static std::string Usage();
};

}  // namespace app
