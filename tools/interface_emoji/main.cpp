// Draws the emoji of the interface's texts ahead of time, as the game draws them:
//   interface_emoji <output file> <text file>...
// Every run of emoji in the text files (the sources and tables the labels come from), cut as the
// game cuts a label, is drawn by the installed colour emoji font at its own size and written with
// what the font covers (app/EmojiStrikes). The game scales these instead of opening the font.
// Without an emoji font the file holds nothing and the game draws what it can with the text font.
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/EmojiStrikes.h"
#include "app/FontCache.h"
#include "app/TextRenderer.h"

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return static_cast<bool>(in) || in.eof();
}

/// Writes aside and renames, so that a game never reads a half-written file.
bool WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path aside = file.string() + ".new";
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    fs::rename(aside, file, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: interface_emoji <output file> <text file>...\n";
        return 2;
    }
    if (TTF_Init() != 0) {
        std::cerr << "interface_emoji: cannot start the font library: " << TTF_GetError() << "\n";
        return 1;
    }
    int status = 0;
    {
        app::FontCache fonts(app::FontFiles::FindInstalled());
        TTF_Font* emoji = fonts.Emoji();
        std::error_code error;
        const std::uint64_t fontBytes = emoji ? fs::file_size(fonts.Files().emoji, error) : 0;
        const std::vector<app::EmojiStrikes::Range> covered = app::EmojiStrikes::Coverage(emoji);
        const auto has = [&covered](char32_t c) { return app::EmojiStrikes::Covers(covered, c); };
        // The regular and the bold text font may lack different characters: runs of both.
        std::set<std::string> runs;
        TTF_Font* textFonts[] = {fonts.Text(36, false), fonts.Text(36, true)};
        for (int i = 2; emoji && i < argc; ++i) {
            std::string text;
            if (!ReadFile(argv[i], text)) {
                std::cerr << "interface_emoji: cannot read " << argv[i] << "\n";
                status = 1;
                continue;
            }
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                for (TTF_Font* font : textFonts) {
                    if (!font) continue;
                    for (const auto& run : app::TextRenderer::SplitRuns(line, font, has)) {
                        if (run.emoji) runs.insert(run.utf8);
                    }
                }
            }
        }
        std::vector<app::EmojiStrikes::Drawn> drawn;
        for (const std::string& run : runs) drawn.push_back(app::EmojiStrikes::Draw(emoji, run));
        const int height = emoji ? TTF_FontHeight(emoji) : 0;
        if (!WriteFile(argv[1], app::EmojiStrikes::Encode(fontBytes, height, covered, drawn))) {
            std::cerr << "interface_emoji: cannot write " << argv[1] << "\n";
            status = 1;
        } else {
            std::cout << "interface_emoji: " << drawn.size() << " runs of emoji in " << argv[1] << "\n";
        }
    }
    TTF_Quit();
    return status;
}
