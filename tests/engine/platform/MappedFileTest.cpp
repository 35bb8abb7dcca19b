#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/MappedFile.h"

namespace {

using namespace std::string_literals;

TEST(MappedFileTest, HoldsTheFilesBytesAndIsEmptyWithoutAFile) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "mapped-file-test";
    std::filesystem::create_directories(folder);
    const std::string text = "font bytes\0and more"s;
    std::ofstream(folder / "font.ttf", std::ios::binary) << text;
    std::ofstream(folder / "empty.ttf", std::ios::binary);

    const engine::MappedFile font(folder / "font.ttf");
    ASSERT_FALSE(font.Empty());
    EXPECT_EQ(std::string(font.Bytes().begin(), font.Bytes().end()), text);
    for (const char* name : {"empty.ttf", "missing.ttf", "."}) {
        EXPECT_TRUE(engine::MappedFile(folder / name).Empty()) << name;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
