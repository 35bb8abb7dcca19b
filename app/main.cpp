/*
 * Turns the command line into options, loads the script if one is named, and runs the game with
 * both; bad arguments or a bad script end with 2, help with 0, and otherwise Run gives the exit
 * code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/Script.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::AppOptions::Parse(args, app::AppEnvironment::FromProcess(argv[0]));
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "vantorflick: %s\n", error->c_str());
        return 2;
    }
    auto& options = std::get<app::AppOptions>(parsed);
    if (options.help) {
        std::fputs(app::AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    app::Script script;
    if (!options.scriptFile.empty()) {
        auto loaded = app::Script::Load(options.scriptFile);
        if (const auto* error = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "vantorflick: %s\n", error->c_str());
            return 2;
        }
        script = std::get<app::Script>(std::move(loaded));
    }
    // Checked only here because it needs both the options and the loaded script, and before the
    // game is built, so nothing starts if the pictures have nowhere to go.
    if (script.TakesScreenshots() && options.screenshotDir.empty()) {
        std::fprintf(stderr, "vantorflick: the script takes screenshots: give --screenshot DIR\n");
        return 2;
    }
    if (options.headlessForNoDisplay)
        std::puts("vantorflick: no display (DISPLAY and WAYLAND_DISPLAY are unset), playing headless");
    // Both are moved from here, so anything read from the options, like the headless notice above,
    // must come first.
    app::App game(std::move(options), std::move(script));
    return game.Run();
}
