/*
 * Turns the command line and a few facts about the process into one AppOptions value, or into a
 * message saying what is wrong. FromProcess takes a snapshot of the environment, and Parse works
 * from that snapshot and its arguments, asking the system only about folders. Parse checks each
 * option as it meets it and stops at the first bad one. Defaults are filled in after the last
 * argument, so a given value wins and the search for a default folder runs only when it is needed.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace app {

namespace {

// getenv gives null for an unset variable, and a std::string must not be built from null. Unset
// and empty therefore look the same to the callers.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The first non-empty base wins: with XDG_DATA_HOME=/d the result is /d/vantorflick, whatever HOME
// says. The last resort depends on the folder the game is started from, so another starting folder
// means another saved game.
std::filesystem::path DefaultDataDir(const AppEnvironment& environment) {
    if (!environment.xdgDataHome.empty()) return std::filesystem::path(environment.xdgDataHome) / "vantorflick";
    if (!environment.home.empty()) return std::filesystem::path(environment.home) / ".local/share/vantorflick";
    return std::filesystem::current_path() / "vantorflick-data";
}

/// The shipped assets beside the build (the executable sits somewhere under the build folder,
/// which sits in the source tree), else in the source tree the game was built from.
std::filesystem::path DefaultAssetsDir(const AppEnvironment& environment) {
    std::error_code error;
    // The nearest folder wins: from /src/build/bin this tries /src/build/bin/assets,
    // /src/build/assets, then /src/assets.
    for (std::filesystem::path dir = environment.executableDir; !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets", error)) return dir / "assets";
        // The parent of the root is the root itself, so an absolute path never becomes empty;
        // without this the loop would not end.
        if (dir == dir.parent_path()) break;
    }
#ifdef VF_SOURCE_DIR
    const std::filesystem::path source = std::filesystem::path(VF_SOURCE_DIR) / "assets";
    if (std::filesystem::is_directory(source, error)) return source;
#endif
    // Finding nothing is no error here: Parse hands the empty path on in assetsDir.
    return {};
}

// The whole text must be the number: "12" gives 12, while "12x", "", "0", "-3", "+5" and a value
// too large for int all give nothing.
std::optional<int> PositiveInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

/// Seconds to move the clock by: a finite number within a hundred years either way.
std::optional<double> ClockSeconds(const std::string& text) {
    double value = 0;
    // from_chars takes a minus sign but not a plus, so a leading plus is stepped over.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // Years of 366 days make 3,162,240,000 seconds, so a real century with its leap days fits.
    constexpr double kHundredYears = 100.0 * 366 * 86'400;
    // from_chars also reads "nan" and "inf". The comparison is negated because any comparison with
    // NaN is false: written as value > limit it would let NaN through.
    if (error != std::errc() || end != text.data() + text.size() || !(std::abs(value) <= kHundredYears))
        return std::nullopt;
    return value;
}

}  // namespace

AppEnvironment AppEnvironment::FromProcess(const char* argv0) {
    AppEnvironment environment;
    environment.xdgDataHome = Env("XDG_DATA_HOME");
    environment.home = Env("HOME");
    // A non-empty variable for either X11 or Wayland counts as a display; no connection is tried
    // here.
    environment.hasDisplay = !Env("DISPLAY").empty() || !Env("WAYLAND_DISPLAY").empty();
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // argv0 may be relative, so it is made absolute for DefaultAssetsDir to climb its parents. If
    // neither source works the path stays empty and that climb is skipped.
    if (error && argv0) exe = std::filesystem::absolute(argv0, error);
    environment.executableDir = exe.parent_path();
    return environment;
}

// A value may come as "--name=value" or as the next argument. Any error returns the message alone,
// so options filled in up to then are dropped.
std::variant<AppOptions, std::string> AppOptions::Parse(const std::vector<std::string>& args,
                                                        const AppEnvironment& environment) {
    AppOptions options;
    // Each option with a value checks it and stores it; an empty string means accepted.
    using Setter = std::function<std::string(const std::string&)>;
    // The setters hold a reference to the local options, so the table must not outlive this call.
    // They return std::string() rather than "" because all the returns of one lambda must have the
    // same type.
    const std::map<std::string, Setter> withValue = {
        {"--data-dir",
         [&](const std::string& v) {
             options.dataDir = v;
             return std::string();
         }},
        {"--assets",
         [&](const std::string& v) {
             std::error_code error;
             // With an error code, a path that cannot be examined is refused like a missing one
             // instead of throwing.
             if (!std::filesystem::is_directory(v, error)) return "--assets: '" + v + "' is not a folder";
             options.assetsDir = v;
             return std::string();
         }},
        {"--language",
         [&](const std::string& v) {
             if (v != "es" && v != "en") return "--language must be es or en, not '" + v + "'";
             options.language = v;
             return std::string();
         }},
        {"--remote",
         [&](const std::string& v) {
             options.remoteAddress = v;
             return std::string();
         }},
        {"--link",
         [&](const std::string& v) {
             options.links.push_back(v);
             return std::string();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             options.screenshotDir = v;
             return std::string();
         }},
        {"--script",
         [&](const std::string& v) {
             options.scriptFile = v;
             return std::string();
         }},
        {"--frames",
         [&](const std::string& v) {
             // A refused value leaves this empty, but the error returned next discards the options
             // with it.
             options.frames = PositiveInt(v);
             return options.frames ? std::string() : "--frames needs a whole number above 0, not '" + v + "'";
         }},
        {"--clock-offset",
         [&](const std::string& v) {
             const auto seconds = ClockSeconds(v);
             if (!seconds) return "--clock-offset needs a number of seconds (within 100 years), not '" + v + "'";
             options.clockOffsetSeconds = *seconds;
             return std::string();
         }},
        {"--autoplay",
         [&](const std::string& v) {
             options.autoplay = PositiveInt(v);
             return options.autoplay ? std::string() : "--autoplay needs a whole number above 0, not '" + v + "'";
         }},
        {"--autoplay-mode",
         [&](const std::string& v) {
             // The mode starts nothing by itself: App reads it only when --autoplay is given too.
             if (v != "normal" && v != "endless" && v != "child")
                 return "--autoplay-mode needs normal, endless or child, not '" + v + "'";
             options.autoplayMode = v;
             return std::string();
         }},
    };

    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only the first equals sign splits: "--script=a=b.txt" gives the name --script and the
        // value a=b.txt.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // Checked after the value is cut off, so "--frames=5 --frames 6" counts as a repeat.
        if (!seen.insert(name).second) return name + " is given twice";
        if (name == "--headless" || name == "--help" || name == "-h") {
            if (value) return name + " takes no value";
            (name == "--headless" ? options.headless : options.help) = true;
            continue;
        }
        const auto setter = withValue.find(name);
        // Arguments that are not options at all end up here too; the message quotes the argument
        // as typed, with its value.
        if (setter == withValue.end()) return "unknown option '" + args[i] + "' (see --help)";
        if (!value) {
            // "--data-dir --headless" is a missing value, not a folder named --headless; a value
            // that begins with two dashes has to use the equals form. One dash is accepted, so
            // "--clock-offset -60" works.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return name + " needs a value";
            value = args[++i];
        }
        // Catches "--data-dir=" as well. An empty string stands for "not given" in several fields,
        // so storing one would quietly bring back the default.
        if (value->empty()) return name + " needs a value";
        if (std::string error = setter->second(*value); !error.empty()) return error;
    }

    if (options.dataDir.empty()) options.dataDir = DefaultDataDir(environment);
    if (options.assetsDir.empty()) options.assetsDir = DefaultAssetsDir(environment);
    // A missing display changes the mode instead of failing; the second flag tells this apart from
    // a --headless the player asked for.
    if (!options.headless && !environment.hasDisplay) {
        options.headless = true;
        options.headlessForNoDisplay = true;
    }
    return options;
}

// This text is separate from the table in Parse, so an option added or changed there needs its
// line here as well.
std::string AppOptions::Usage() {
    return "usage: vantorflick [options]\n"
           "  --data-dir DIR     where the saved game and the player's files live\n"
           "                     (default: $XDG_DATA_HOME/vantorflick or ~/.local/share/vantorflick)\n"
           "  --assets DIR       the shipped assets (default: the assets/ folder of the build or source tree)\n"
           "  --language es|en   play in this language instead of the device's\n"
           "  --headless         play without a window (also chosen when there is no display)\n"
           "  --screenshot DIR   write the frames the script asks for as PNG files into DIR\n"
           "                     (without a script: the last frame, as final.png)\n"
           "  --script FILE      play the commands of FILE: tap <name> | tap <x> <y> | wait <seconds> |\n"
           "                     screenshot <name> | key back | type <text> | clock <seconds> |\n"
           "                     quit\n"
           "  --frames N         quit after N frames\n"
           "  --remote ADDRESS   read the remote settings from this file or http(s) address\n"
           "                     (default: remote/default.json in the assets)\n"
           "  --link URL         the game was opened with this link (an invitation: reported once)\n"
           "  --clock-offset S   a test clock: run the game's clock S seconds ahead (behind when negative)\n"
           "  --autoplay N       let the game play itself for N levels, one line per level, then quit\n"
           "  --autoplay-mode M  the mode it plays from the menu: normal (the default), endless or child\n"
           "                     (with --screenshot: one picture per level)\n"
           "  --help             show this text\n"
           "Headless, the game quits when its script ends, after --frames, after --autoplay, or after one\n"
           "second of play.\n";
}

}  // namespace app
