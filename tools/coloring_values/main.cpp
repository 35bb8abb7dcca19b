// The number of colour buttons of each colouring level, from its picture:
//
//     coloring_values <assets folder> [--check | --write <FilmLevels.csv>] [--pictures <folder>]...
//                     [--error E] [--grey G] [--share S]
//
// The pictures are looked up in <assets folder>/FilmsObjects, then in each --pictures folder in
// order: the level bundle's table (assets/bundle) names its own new pictures and packaged ones.
//
// A picture level is a colouring level when the colouring minigame finds 2 to 7 colours in its
// picture; it gets those right buttons and up to two wrong ones, 8 buttons at most. Clue levels
// stay 0. Prints one line per colourable level. --check exits with status 1
// when the table differs from what the pictures give; --write puts the values into the table.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/graphics/Texture.h"
#include "game/content/FilmLevels.h"
#include "game/minigames/ColoringAnalysis.h"
#include "game/minigames/Minigame04Coloring.h"

namespace {

constexpr int MinRight = 2;
constexpr int WrongButtons = 2;

int ButtonsFor(int colours) {
    if (colours < MinRight || colours >= Minigame04Coloring::MAX_BUTTONS) return 0;
    return std::min(Minigame04Coloring::MAX_BUTTONS, colours + WrongButtons);
}

bool ReadFloat(const char* text, float& value) {
    const std::string s(text);
    return std::from_chars(s.data(), s.data() + s.size(), value).ec == std::errc();
}

/// The table with the third column of each row given by `values` (rows named by their object).
bool Rewrite(const std::filesystem::path& file, const std::map<std::string, int>& values) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    std::string out;
    std::string line;
    std::istringstream lines(text.str());
    bool header = true;
    while (std::getline(lines, line)) {
        if (!header) {
            const auto first = line.find(',');
            const auto second = first == std::string::npos ? first : line.find(',', first + 1);
            const auto third = second == std::string::npos ? second : line.find(',', second + 1);
            if (third != std::string::npos) {
                const auto it = values.find(line.substr(first + 1, second - first - 1));
                if (it != values.end())
                    line = line.substr(0, second + 1) + std::to_string(it->second) + line.substr(third);
            }
        }
        header = false;
        out += line + "\n";
    }
    std::ofstream write(file, std::ios::binary | std::ios::trunc);
    write << out;
    return static_cast<bool>(write);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: coloring_values <assets folder> [--check | --write <FilmLevels.csv>] "
                     "[--pictures <folder>]... [--error E] [--grey G] [--share S]\n";
        return 2;
    }
    engine::Log::SetEcho(false);
    const std::filesystem::path assets = argv[1];
    bool check = false;
    std::filesystem::path write;
    std::vector<std::filesystem::path> pictureFolders{assets / "FilmsObjects"};
    Minigame04Coloring settings;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--check") {
            check = true;
        } else if (arg == "--write" && hasValue) {
            write = argv[++i];
        } else if (arg == "--pictures" && hasValue) {
            pictureFolders.emplace_back(argv[++i]);
        } else if (arg == "--error" && hasValue && ReadFloat(argv[++i], settings.error)) {
        } else if (arg == "--grey" && hasValue && ReadFloat(argv[++i], settings.greyFilter)) {
        } else if (arg == "--share" && hasValue && ReadFloat(argv[++i], settings.perOneOfImageToShowAsButton)) {
        } else {
            std::cerr << "coloring_values: unknown or incomplete option " << arg << "\n";
            return 2;
        }
    }

    const auto levels = FilmLevels::LoadFromAssets(assets);
    std::map<std::string, int> values;
    int differences = 0;
    int colourable = 0;
    for (const auto& row : levels.dataArray) {
        const std::string& id = row.Objectimageid();
        // Clues have no picture; the closing row's picture is the game's own.
        if (!row.Imagestatus().empty() || id.empty() || row.Filmid() == "Title") continue;
        engine::Texture picture;
        std::vector<std::uint8_t> bytes;
        for (const auto& folder : pictureFolders) {
            std::ifstream file(folder / (id + ".png"), std::ios::binary);
            if (!file) continue;
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            break;
        }
        int colours = 0;
        if (!bytes.empty() && picture.LoadImage(bytes)) {
            ColoringAnalysis analysis;
            analysis.error = settings.error;
            analysis.greyFilter = settings.greyFilter;
            analysis.perOneOfImageToShowAsButton = settings.perOneOfImageToShowAsButton;
            analysis.darkFilter = settings.darkFilter;
            analysis.brightnessFilter = settings.brightnessFilter;
            analysis.correctObject = id;
            colours = static_cast<int>(analysis.Run(picture.GetPixels()).size());
        }
        const int buttons = ButtonsFor(colours);
        values[id] = buttons;
        colourable += buttons > 0 ? 1 : 0;
        const bool differs = buttons != row.Coloringadapted();
        differences += differs ? 1 : 0;
        if (buttons > 0 || differs) std::cout << id << ": " << colours << " colours, " << buttons << " buttons"
                  << (differs ? " (the table says " + std::to_string(row.Coloringadapted()) + ")" : "") << "\n";
    }
    std::cout << "coloring_values: " << colourable << " colouring levels, " << differences << " to change\n";
    if (!write.empty() && !Rewrite(write, values)) {
        std::cerr << "coloring_values: cannot write " << write << "\n";
        return 1;
    }
    return check && differences > 0 ? 1 : 0;
}
