/*
 * Checks how app::AppOptions::Parse turns arguments and an environment into either a set of
 * options or an error message, the two alternatives of the variant it returns. The tests start
 * from the same desktop environment and change a field where the surroundings matter, so a result
 * can be traced to an argument or to that field. Two tables cover accepted and refused command
 * lines, and the remaining tests take single options and defaults.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/AppOptions.h"

namespace {

// A home folder and a display are all that is set here; the tests that need a data directory or an
// executable's folder fill those in themselves. The home is what leads to the default data folder,
// /home/player/.local/share/vantorflick.
app::AppEnvironment Desktop() {
    app::AppEnvironment environment;
    environment.home = "/home/player";
    environment.hasDisplay = true;
    return environment;
}

// One accepted command line and the options expected from it. Zero can stand for no frame limit
// because the parser refuses "--frames 0".
struct Good {
    std::vector<std::string> args;
    std::string dataDir;
    std::string language;
    bool headless;
    int frames;  ///< 0: none
};

TEST(AppOptionsTest, GoodCommandLinesSetTheDataFolderLanguageHeadlessAndFrames) {
    // Values are given both as a separate argument and after an equals sign. The last row shows
    // that a screenshot folder and a script turn on neither headless play nor a frame limit.
    const std::vector<Good> cases = {
        {{}, "/home/player/.local/share/vantorflick", "", false, 0},
        {{"--data-dir", "/tmp/save"}, "/tmp/save", "", false, 0},
        {{"--data-dir=/tmp/save", "--language=es"}, "/tmp/save", "es", false, 0},
        {{"--language", "en", "--headless", "--frames", "5"}, "/home/player/.local/share/vantorflick", "en", true, 5},
        {{"--screenshot", "shots", "--script", "play.txt"}, "/home/player/.local/share/vantorflick", "", false, 0},
    };
    for (const Good& c : cases) {
        auto parsed = app::AppOptions::Parse(c.args, Desktop());
        // The text after << is evaluated only when the check fails, and then the variant holds the
        // message, so reading it as a string is valid.
        ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed))
            << c.args.size() << " args: " << std::get<std::string>(parsed);
        const auto& options = std::get<app::AppOptions>(parsed);
        EXPECT_EQ(options.dataDir, c.dataDir);
        EXPECT_EQ(options.language, c.language);
        EXPECT_EQ(options.headless, c.headless);
        EXPECT_EQ(options.frames.value_or(0), c.frames);
        // This holds for the row with --headless too, since the desktop environment has a display.
        EXPECT_FALSE(options.headlessForNoDisplay);
    }
}

TEST(AppOptionsTest, BadCommandLinesSayWhatIsWrong) {
    // An argument that starts with two dashes is not taken as a value, so "--data-dir --headless"
    // lacks one, while "-3" is taken and then refused as a number. Numbers must be whole to their
    // last character ("10x" fails) and in range. An option counts as given twice even when its two
    // spellings are mixed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fullscreen"}, "unknown option '--fullscreen' (see --help)"},
        {{"extra"}, "unknown option 'extra' (see --help)"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", "--headless"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--language", "fr"}, "--language must be es or en, not 'fr'"},
        {{"--language", "ES"}, "--language must be es or en, not 'ES'"},
        {{"--frames", "0"}, "--frames needs a whole number above 0, not '0'"},
        {{"--frames", "-3"}, "--frames needs a whole number above 0, not '-3'"},
        {{"--frames", "10x"}, "--frames needs a whole number above 0, not '10x'"},
        {{"--frames", "99999999999"}, "--frames needs a whole number above 0, not '99999999999'"},
        {{"--autoplay", "0"}, "--autoplay needs a whole number above 0, not '0'"},
        {{"--autoplay", "many"}, "--autoplay needs a whole number above 0, not 'many'"},
        {{"--autoplay-mode", "challenge"}, "--autoplay-mode needs normal, endless or child, not 'challenge'"},
        {{"--clock-offset", "soon"}, "--clock-offset needs a number of seconds (within 100 years), not 'soon'"},
        {{"--clock-offset", "1e300"}, "--clock-offset needs a number of seconds (within 100 years), not '1e300'"},
        {{"--clock-offset", "nan"}, "--clock-offset needs a number of seconds (within 100 years), not 'nan'"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--headless"}, "--headless is given twice"},
        {{"--language", "es", "--language=en"}, "--language is given twice"},
        {{"--assets", "/no/such/folder"}, "--assets: '/no/such/folder' is not a folder"},
    };
    for (const auto& [args, message] : cases) {
        auto parsed = app::AppOptions::Parse(args, Desktop());
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << message;
        EXPECT_EQ(std::get<std::string>(parsed), message);
    }
}

TEST(AppOptionsTest, RemoteSettingsAddressIsTakenAsGiven) {
    auto parsed = app::AppOptions::Parse({"--remote", "https://example.org/remote.json"}, Desktop());
    ASSERT_TRUE(std::holds_alternative<app::AppOptions>(parsed));
    EXPECT_EQ(std::get<app::AppOptions>(parsed).remoteAddress, "https://example.org/remote.json");
}

// The mode is "normal" unless given, and it may be given without a number of levels. Without
// --autoplay the number is absent rather than zero.
TEST(AppOptionsTest, AutoplayTakesTheNumberOfLevels) {
    const auto options = std::get<app::AppOptions>(app::AppOptions::Parse({"--autoplay", "30"}, Desktop()));
    EXPECT_EQ(options.autoplay, 30);
    EXPECT_EQ(options.autoplayMode, "normal");
    EXPECT_EQ(std::get<app::AppOptions>(app::AppOptions::Parse({"--autoplay-mode", "endless"}, Desktop())).autoplayMode,
              "endless");
    EXPECT_FALSE(std::get<app::AppOptions>(app::AppOptions::Parse({}, Desktop())).autoplay.has_value());
}

// Seconds may carry a sign and a fraction: "+86400" is a day ahead, "-3600.5" an hour and half a
// second behind. With no option the offset is 0.
TEST(AppOptionsTest, TheTestClockRunsAheadOrBehind) {
    const auto parse = [](const std::string& value) {
        return std::get<app::AppOptions>(app::AppOptions::Parse({"--clock-offset", value}, Desktop()))
            .clockOffsetSeconds;
    };
    EXPECT_DOUBLE_EQ(parse("1200"), 1200);
    EXPECT_DOUBLE_EQ(parse("+86400"), 86400);
    EXPECT_DOUBLE_EQ(parse("-3600.5"), -3600.5);
    EXPECT_DOUBLE_EQ(std::get<app::AppOptions>(app::AppOptions::Parse({}, Desktop())).clockOffsetSeconds, 0);
}

// The home folder is still set here, so the result shows that xdgDataHome comes before it. The
// game's own folder name is added to either.
TEST(AppOptionsTest, DataFolderFollowsTheUsersDataDirectory) {
    auto environment = Desktop();
    environment.xdgDataHome = "/data/home";
    const auto options = std::get<app::AppOptions>(app::AppOptions::Parse({}, environment));
    EXPECT_EQ(options.dataDir, "/data/home/vantorflick");
}

TEST(AppOptionsTest, NoDisplayPlaysHeadless) {
    auto environment = Desktop();
    environment.hasDisplay = false;
    // With no arguments, headless play can come only from the missing display, so both flags are
    // set.
    const auto alone = std::get<app::AppOptions>(app::AppOptions::Parse({}, environment));
    EXPECT_TRUE(alone.headless);
    EXPECT_TRUE(alone.headlessForNoDisplay);
    // Asked for, it is not "because there is no display", so nothing is said about it.
    const auto asked = std::get<app::AppOptions>(app::AppOptions::Parse({"--headless"}, environment));
    EXPECT_TRUE(asked.headless);
    EXPECT_FALSE(asked.headlessForNoDisplay);
}

TEST(AppOptionsTest, AssetsAreFoundAboveTheExecutable) {
    auto environment = Desktop();
    // mkdtemp writes the unique name over the six X's, so it needs a writable buffer; the string
    // must not be const.
    std::string pattern = (std::filesystem::temp_directory_path() / "vf-assets-XXXXXX").string();
    const std::filesystem::path root = mkdtemp(pattern.data());
    std::filesystem::create_directories(root / "assets");
    std::filesystem::create_directories(root / "build/dev/app");
    // The executable's folder is three levels below the root and has no assets folder of its own,
    // so the search has to climb to find one.
    environment.executableDir = root / "build/dev/app";
    const auto options = std::get<app::AppOptions>(app::AppOptions::Parse({}, environment));
    EXPECT_EQ(options.assetsDir, root / "assets");
    // The check above is an EXPECT, so a mismatch still reaches this clean-up.
    std::filesystem::remove_all(root);
}

}  // namespace
