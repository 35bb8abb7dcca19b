/*
 * Reads files through a memory mapping and checks the bytes, the empty cases, and that pages given
 * back to the system can be read again. Memory use is taken from /proc/self/smaps, so the release
 * test depends on Linux. Each test works in its own temporary folder and removes it at the end.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/MappedFile.h"

namespace {

using namespace std::string_literals;

TEST(MappedFileTest, HoldsTheFilesBytesAndIsEmptyWithoutAFile) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "mapped-file-test";
    std::filesystem::create_directories(folder);
    // The s suffix keeps the embedded NUL and what follows; a plain literal would stop at "font
    // bytes".
    const std::string text = "font bytes\0and more"s;
    std::ofstream(folder / "font.ttf", std::ios::binary) << text;
    std::ofstream(folder / "empty.ttf", std::ios::binary);

    const engine::MappedFile font(folder / "font.ttf");
    ASSERT_FALSE(font.Empty());
    EXPECT_EQ(std::string(font.Bytes().begin(), font.Bytes().end()), text);
    // A file of no bytes, a missing file and the folder itself all give an empty mapping instead
    // of an error.
    for (const char* name : {"empty.ttf", "missing.ttf", "."}) {
        EXPECT_TRUE(engine::MappedFile(folder / name).Empty()) << name;
    }
    std::filesystem::remove_all(folder);
}

/// The kilobytes of the mapping that starts at `start` the process holds in memory (-1: not found).
long ResidentKilobytes(const void* start) {
    std::ifstream maps("/proc/self/smaps");
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), from, 16);
        // A mapping's header line starts with "from-to" in hex. The dash is needed to tell it from
        // field lines: "Anonymous:" also parses, as the digit A, but is followed by "n".
        if (error == std::errc() && end != line.data() + line.size() && *end == '-') {
            // Set anew at each header, so the Rss line read next belongs to the wanted mapping.
            // Only its exact start address matches, not one inside it.
            inside = from == address;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            long kilobytes = -1;
            fields >> kilobytes;
            return kilobytes;
        }
    }
    return -1;
}

TEST(MappedFileTest, ReleasedPagesAreGivenBackAndReadAgainUnchanged) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "mapped-file-release-test";
    std::filesystem::create_directories(folder);
    std::vector<char> bytes(64 * 4096);
    // The values count up and wrap around, so pages that came back filled with zeros would differ.
    std::iota(bytes.begin(), bytes.end(), char{0});
    std::ofstream(folder / "strikes", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    const engine::MappedFile file(folder / "strikes");
    const auto read = [&] { return std::vector<char>(file.Bytes().begin(), file.Bytes().end()); };
    // Copying touches all 64 pages, which brings them into memory: 64 * 4 = 256 kilobytes for the
    // next check.
    ASSERT_EQ(read(), bytes);
    EXPECT_GE(ResidentKilobytes(file.Bytes().data()), 64 * 4);
    file.Release();
    // Has to be measured before the next read, which loads the pages from the file again.
    EXPECT_EQ(ResidentKilobytes(file.Bytes().data()), 0);
    EXPECT_EQ(read(), bytes);
    std::filesystem::remove_all(folder);
}

}  // namespace
