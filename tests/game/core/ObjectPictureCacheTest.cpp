/*
 * Checks where VFTFillLevelInfo gets object pictures and how long it keeps them. A lookup asks the
 * current ContentBundleSource first, falls back to a PNG under the assets folder and otherwise
 * gives null; pictures found are cached until cleared. The fixture writes real PNG files to a
 * temporary folder, points the world at it and installs a fake bundle source that records what it
 * is asked. Bundle textures are 3 wide and shipped ones 2, so the width tells the source.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "engine/graphics/PngCodec.h"
#include "game/content/ContentBundleSource.h"
#include "game/core/VFTFillLevelInfo.h"
#include "tests/support/WorldTest.h"

namespace {

/// A folder of shipped pictures that lives for one test.
struct ShippedPictures {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder, which the destructor deletes.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vf-pictures-" + std::to_string(::getpid()));
    explicit ShippedPictures(const std::vector<std::string>& ids) {
        std::filesystem::create_directories(dir / "FilmsObjects");
        // Four pixels fill the 2 by 2 picture encoded below.
        const std::vector<engine::Color32> pixels(4, engine::Color32{200, 10, 10, 255});
        const auto png = engine::PngCodec::Encode(2, 2, pixels);
        for (const auto& id : ids) {
            std::ofstream(dir / "FilmsObjects" / (id + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    }
    ~ShippedPictures() { std::filesystem::remove_all(dir); }
};

class FakeBundles : public ContentBundleSource {
public:
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& assetName) override {
        // The request is recorded before the answer is chosen, so misses count too.
        asked.push_back(assetName);
        return assetName == "bundled" ? std::make_shared<engine::Texture>(3, 3) : nullptr;
    }
    std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
    std::vector<std::string> asked;
};

engine::HeadlessRuntime::Options WithAssets(const std::filesystem::path& dir) {
    engine::HeadlessRuntime::Options options;
    options.assetsDir = dir;
    return options;
}

/// Made before the world so the world can be pointed at it.
struct PicturesFirst {
    // "bundled" is also shipped as a file, so a test can see which source wins.
    ShippedPictures pictures_{{"shipped", "bundled"}};
};

// Bases are built in the order listed and destroyed in reverse, so the folder exists before the
// world starts and outlasts it. Swapping them would hand WorldTest a path from an unbuilt member.
class ObjectPictureCacheTest : protected PicturesFirst, public testing_support::WorldTest {
protected:
    ObjectPictureCacheTest() : WorldTest(WithAssets(pictures_.dir)) { ContentBundleSource::SetCurrent(&bundles_); }
    FakeBundles bundles_;
};

TEST_F(ObjectPictureCacheTest, BundleFirstThenShippedFilesThenNone) {
    auto bundled = VFTFillLevelInfo::GetImageFilmByObjectImageID("bundled");
    ASSERT_NE(bundled, nullptr);
    EXPECT_EQ(bundled->GetTexture()->Width(), 3) << "a bundle's picture wins over the shipped one";
    auto shipped = VFTFillLevelInfo::GetImageFilmByObjectImageID("shipped");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->GetTexture()->Width(), 2);
    EXPECT_EQ(VFTFillLevelInfo::GetImageFilmByObjectImageID("missing"), nullptr);
    // Two pictures were found, and the failed lookup adds no entry to the count.
    EXPECT_EQ(VFTFillLevelInfo::CachedImageCount(), 2u);
}

TEST_F(ObjectPictureCacheTest, CachedPicturesAreNotAskedForAgainUntilCleared) {
    auto first = VFTFillLevelInfo::GetImageFilmByObjectImageID("shipped");
    EXPECT_EQ(VFTFillLevelInfo::GetImageFilmByObjectImageID("shipped"), first);
    // One request for two lookups shows that the second was answered from the cache.
    EXPECT_EQ(bundles_.asked.size(), 1u);
    VFTFillLevelInfo::ClearImagesFilmObjects();
    EXPECT_EQ(VFTFillLevelInfo::CachedImageCount(), 0u);
    EXPECT_NE(VFTFillLevelInfo::GetImageFilmByObjectImageID("shipped"), first) << "loaded afresh after a clear";
    EXPECT_EQ(bundles_.asked.size(), 2u);
}

TEST_F(ObjectPictureCacheTest, WithoutABundleManagerOnlyShippedFilesAreUsed) {
    ContentBundleSource::SetCurrent(nullptr);
    auto bundled = VFTFillLevelInfo::GetImageFilmByObjectImageID("bundled");
    ASSERT_NE(bundled, nullptr);
    EXPECT_EQ(bundled->GetTexture()->Width(), 2);
    EXPECT_TRUE(bundles_.asked.empty());
}

TEST_F(ObjectPictureCacheTest, IdsFromTablesCannotReachOutsideTheAssets) {
    // Null alone could also mean a file that does not exist, so the log line is checked to show
    // that the path itself was refused.
    EXPECT_EQ(VFTFillLevelInfo::GetImageFilmByObjectImageID("../../etc/passwd"), nullptr);
    EXPECT_TRUE(Log().Contains("Resource path refused"));
}

}  // namespace
