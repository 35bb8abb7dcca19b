// Renders the object pictures of the manifest from a colour emoji font:
//   emoji_render <manifest> <font> <output folder> [side]
// Every picture is written as <output folder>/<id>.png; pictures of IDs no longer in the manifest
// are removed, so the folder always matches the manifest. One line per problem on stderr; the exit
// status is 1 when there was any.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

#include "EmojiManifest.h"
#include "EmojiRenderer.h"

namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr << "usage: emoji_render <manifest> <font> <output folder> [side]\n";
        return 2;
    }
    const int side = argc == 5 ? std::atoi(argv[4]) : 128;
    if (side < 8 || side > 1024) {
        std::cerr << "side must be between 8 and 1024 pixels\n";
        return 2;
    }
    const auto manifest = EmojiManifest::Load(argv[1]);
    int problems = static_cast<int>(manifest.Problems().size());
    for (const auto& problem : manifest.Problems()) std::cerr << problem << "\n";
    std::string error;
    auto renderer = EmojiRenderer::Open(argv[2], error);
    if (!renderer) {
        std::cerr << error << "\n";
        return 1;
    }
    const fs::path out = argv[3];
    std::error_code ec;
    fs::create_directories(out, ec);

    std::set<std::string> written;
    for (const auto& entry : manifest.Entries()) {
        const auto image = renderer->Render(entry.codes, side, error);
        if (!image) {
            std::cerr << argv[1] << " line " << entry.line << ": " << entry.id << ": " << error << "\n";
            ++problems;
            continue;
        }
        const auto file = out / (entry.id + ".png");
        const auto bytes = engine::PngCodec::Encode(image->width, image->height, image->pixels);
        if (bytes.empty() || !WriteFile(file, bytes)) {
            std::cerr << "cannot write " << file.string() << "\n";
            ++problems;
            continue;
        }
        written.insert(file.filename().string());
    }
    for (const auto& item : fs::directory_iterator(out, ec)) {
        const auto name = item.path().filename().string();
        if (item.path().extension() == ".png" && !written.contains(name)) fs::remove(item.path(), ec);
    }
    std::cout << "emoji_render: " << written.size() << " pictures in " << out.string() << "\n";
    return problems == 0 ? 0 : 1;
}
