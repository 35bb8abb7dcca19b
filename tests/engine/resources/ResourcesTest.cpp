/*
 * Exercises the Resources service of a headless world against real files in a temporary folder:
 * loading, caching, and the reporting of paths that are missing, undecodable or outside the assets
 * folder. The main fixture prepares the folder first and then starts the world on it. Tests write
 * files, load them through the service and check both the returned value and the lines left in the
 * log. Log entries add up within a test unless it clears them, so an extra message fails a check
 * on the total just as a wrong result would.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/graphics/PngCodec.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Color32;
using engine::Resources;
namespace fs = std::filesystem;

/// A temporary folder holding the assets folder, so a path that escapes it would find a real file.
struct TempFolder {
    // The order of these members matters: root is computed from folder and assets from root, and
    // members are initialised in declaration order.
    testing_support::TempFolder folder{"vf-resources"};
    fs::path root = folder.Path();
    fs::path assets = root / "assets";
    TempFolder() { fs::create_directories(assets / "FilmsObjects"); }
};

engine::HeadlessRuntime::Options WithAssets(const fs::path& assets) {
    engine::HeadlessRuntime::Options options;
    options.assetsDir = assets;
    return options;
}

// Opening truncates, so writing to an existing path replaces its content, and binary mode keeps
// line-end bytes as given. The parent folder must already exist: ofstream creates none, and a
// failed open goes unreported here.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// TempFolder has to stay the first base. Bases are built in order, so assets has its value and
// exists on disk before WorldTest receives it, and on the way out the world goes before the folder
// does.
class ResourcesTest : protected TempFolder, public testing_support::WorldTest {
protected:
    ResourcesTest() : WorldTest(WithAssets(assets)) {}

    Resources& Res() { return World().Service<Resources>(); }

    /// A 2 x 3 picture filled with `color`, written under the assets folder.
    void WritePicture(const std::string& relative, Color32 color) {
        WriteFile(assets / relative, engine::PngCodec::Encode(2, 3, std::vector<Color32>(6, color)));
    }
};

constexpr Color32 Gold{230, 180, 40, 255};

TEST_F(ResourcesTest, PicturesLoadWithOrWithoutTheirExtension) {
    WritePicture("FilmsObjects/clapper.png", Gold);
    const auto texture = Res().LoadTexture("FilmsObjects/clapper");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "clapper");
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    // The last pixel of a picture 2 wide and 3 high; with width and height swapped, row 2 would
    // not exist.
    EXPECT_EQ(texture->GetPixel(1, 2), Gold);
    // The same texture must come back for each spelling, so the extension, backslashes, "./" and
    // doubled slashes all lead to one cache entry.
    EXPECT_EQ(Res().LoadTexture("FilmsObjects/clapper.png"), texture);
    EXPECT_EQ(Res().LoadTexture("FilmsObjects\\clapper"), texture);
    EXPECT_EQ(Res().LoadTexture("./FilmsObjects//clapper"), texture);
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(ResourcesTest, TheCacheKeepsATextureUntilItIsReleased) {
    WritePicture("FilmsObjects/a.png", Gold);
    WritePicture("FilmsObjects/b.png", Gold);
    const auto first = Res().LoadTexture("FilmsObjects/a");
    EXPECT_EQ(Res().LoadTexture("FilmsObjects/a"), first);

    // Released with the extension though loaded without it; both spellings must reach the same
    // entry, or the next load would still return the old texture.
    Res().Release("FilmsObjects/a.png");
    const auto second = Res().LoadTexture("FilmsObjects/a");
    EXPECT_NE(second, first);
    EXPECT_EQ(first->GetPixel(0, 0), Gold);  // a released texture still works for whoever holds it

    Res().LoadTexture("FilmsObjects/b");  // held by no one but the cache
    // Only b goes, because the local variable second still holds a.
    EXPECT_EQ(Res().UnloadUnused(), 1u);
    EXPECT_EQ(Res().CachedTextureCount(), 1u);
    EXPECT_EQ(Res().LoadTexture("FilmsObjects/a"), second);

    Res().ReleaseAll();
    EXPECT_EQ(Res().CachedTextureCount(), 0u);
    // The variable second is still alive here, so the reloaded texture cannot merely reuse its
    // address and compare equal by chance.
    EXPECT_NE(Res().LoadTexture("FilmsObjects/a"), second);
}

TEST_F(ResourcesTest, ASpriteCoversTheWholeCachedTexture) {
    WritePicture("FilmsObjects/reel.png", Gold);
    const auto sprite = Res().LoadSprite("FilmsObjects/reel");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetTexture(), Res().LoadTexture("FilmsObjects/reel"));
    EXPECT_EQ(sprite->GetRect(), (engine::Rect{0, 0, 2, 3}));
    EXPECT_EQ(sprite->Name(), "reel");
    EXPECT_EQ(Res().LoadSprite("FilmsObjects/none"), nullptr);
}

TEST_F(ResourcesTest, AMissingResourceIsAbsentWithOneLine) {
    EXPECT_EQ(Res().LoadTexture("FilmsObjects/none"), nullptr);
    EXPECT_FALSE(Res().LoadText("Tables/none.csv").has_value());
    EXPECT_FALSE(Res().LoadBytes("FilmsObjects").has_value());  // a folder is not a file
    EXPECT_FALSE(Res().Exists("Tables/none.csv"));
    EXPECT_FALSE(Res().Exists("FilmsObjects"));
    const auto entries = Log().Entries();
    // Five lookups leave three lines: each failed load reports once, while Exists answers false
    // without logging.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "Resource not found: FilmsObjects/none");
    EXPECT_EQ(entries[0].category, "resources");
    EXPECT_EQ(entries[1].message, "Resource not found: Tables/none.csv");
    EXPECT_EQ(entries[2].message, "Resource not found: FilmsObjects");
}

TEST_F(ResourcesTest, APictureThatDoesNotDecodeIsAbsentAndNotCached) {
    // Ten bytes are far too few for a whole picture, so the file is found but decoding fails.
    WriteFile(assets / "FilmsObjects/broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    EXPECT_EQ(Res().LoadTexture("FilmsObjects/broken"), nullptr);
    EXPECT_EQ(Log().Count("Cannot decode picture FilmsObjects/broken.png: "), 1);
    EXPECT_EQ(Log().Entries().size(), 1u);

    // No Release comes before the second load, so it succeeds only if the failure was not
    // remembered.
    WritePicture("FilmsObjects/broken.png", Gold);  // fixed, e.g. by a content update
    EXPECT_NE(Res().LoadTexture("FilmsObjects/broken"), nullptr);
}

TEST_F(ResourcesTest, TextAndBytesAreTheWholeFile) {
    // The zero in the middle, the CR LF pair and the bytes above 127 would expose a load that
    // stops at a null, translates line ends or alters the text.
    const std::vector<std::uint8_t> bytes{'i', 'd', ',', 'n', 0, '\r', '\n', 0xC3, 0xB1};
    fs::create_directories(assets / "Tables");
    WriteFile(assets / "Tables/films.csv", bytes);
    WriteFile(assets / "Tables/empty.csv", {});
    EXPECT_EQ(Res().LoadBytes("Tables/films.csv"), bytes);
    EXPECT_EQ(Res().LoadText("Tables/films.csv"), std::string(bytes.begin(), bytes.end()));
    // An empty file gives an empty string, which is distinct from the absent value of a missing
    // file.
    EXPECT_EQ(Res().LoadText("Tables/empty.csv"), "");
    EXPECT_TRUE(Res().Exists("Tables/films.csv"));
    // Exists wants the full file name here; it does not find films.csv from the bare name.
    EXPECT_FALSE(Res().Exists("Tables/films"));
}

TEST_F(ResourcesTest, SoundsLoadWithOrWithoutTheirExtensionWithTheirLength) {
    fs::create_directories(assets / "Sounds");
    testing_support::WriteSilentWav(assets / "Sounds/tap.wav", 0.25);
    WriteFile(assets / "Sounds/noise.wav", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'});
    for (const char* path : {"Sounds/tap", "Sounds/tap.wav"}) {
        const auto clip = Res().LoadAudioClip(path);
        ASSERT_NE(clip, nullptr) << path;
        // A clip is named by the path exactly as requested, unlike a texture, which is named by
        // its bare file name.
        EXPECT_EQ(clip->Name(), path);
        EXPECT_NEAR(clip->Length(), 0.25, 1e-9);
        // The clip names its file and does not hold its bytes.
        EXPECT_EQ(clip->Path(), assets / "Sounds/tap.wav");
        EXPECT_EQ(clip->FileBytes(), nullptr);
    }
    EXPECT_EQ(Res().LoadAudioClip("Sounds/noise"), nullptr);
    EXPECT_TRUE(Log().Contains("Not a sound the game can play (WAV, PCM or float): Sounds/noise"));
    EXPECT_EQ(Res().LoadAudioClip("Sounds/none"), nullptr);
    EXPECT_TRUE(Log().Contains("Resource not found: Sounds/none"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    // Real files wait outside the assets folder, so a path that got through would return content
    // rather than look like a missing resource.
    WriteFile(root / "secret.txt", {'k', 'e', 'y'});
    WriteFile(root / "secret.png", engine::PngCodec::Encode(1, 1, std::vector<Color32>(1, Gold)));
    const std::string outside = (root / "secret.txt").string();
    // Besides climbing out and absolute paths, the list holds an empty path and two that resolve
    // to the assets folder itself, which is no file inside it.
    for (const std::string& path :
         {std::string("../secret.txt"), std::string("FilmsObjects/../../secret.txt"), std::string("..\\secret.txt"),
          std::string("./../secret"), outside, std::string("\\secret.txt"), std::string(""), std::string("./"),
          std::string("FilmsObjects/..")}) {
        SCOPED_TRACE(path);
        Log().Clear();
        EXPECT_FALSE(Res().LoadText(path).has_value());
        EXPECT_FALSE(Res().LoadBytes(path).has_value());
        EXPECT_FALSE(Res().Exists(path));
        EXPECT_EQ(Res().LoadTexture(path), nullptr);
        // One line for each of the four calls. Exists logs here too, although it is silent about a
        // file that is merely missing.
        EXPECT_EQ(Log().Count("Resource path refused, it must name a file inside the assets folder: " + path), 4);
        EXPECT_EQ(Log().Entries().size(), 4u);
    }
    EXPECT_EQ(Res().CachedTextureCount(), 0u);
}

class NoAssetsTest : public testing_support::WorldTest {};

TEST_F(NoAssetsTest, AWorldWithoutAnAssetsFolderLoadsNothing) {
    EXPECT_EQ(World().Service<Resources>().LoadTexture("FilmsObjects/clapper"), nullptr);
    EXPECT_TRUE(Log().Contains("No assets folder is set; cannot load FilmsObjects/clapper"));
}

}  // namespace
