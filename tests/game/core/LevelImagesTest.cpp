/*
 * Tests how level pictures are found, checked and drawn at random. Each test runs on a temporary
 * assets folder with two shipped pictures, a fake bundle source for downloaded ones and a single
 * known translation. The first group runs the content check over small level tables and compares
 * its messages; the second draws random pictures or loads them by ID, and also watches how many
 * textures stay cached.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "game/content/ContentBundleSource.h"
#include "game/core/CheckImagesInResources.h"
#include "game/core/LoadImageFromResources.h"
#include "game/core/VFTFillLevelInfo.h"
#include "game/core/VFTGameManager.h"
#include "game/localisation/ORBTranslation.h"
#include "tests/support/WorldTest.h"

namespace {

// The defaults describe a plain picture level. With "Text" as imagestatus the ID is looked up as a
// translation instead, as the check's tests below show.
FilmLevelsData Row(const std::string& filmid, const std::string& objectimageid, const std::string& imagestatus = "",
                   int coloringadapted = 0) {
    FilmLevelsData row;
    row.filmid = filmid;
    row.objectimageid = objectimageid;
    row.imagestatus = imagestatus;
    row.coloringadapted = coloringadapted;
    return row;
}

// Fills the table directly, without CSV. The order matters, because the expected messages number
// levels by position, starting at 1.
std::shared_ptr<const FilmLevels> Levels(std::vector<FilmLevelsData> rows) {
    auto table = std::make_shared<FilmLevels>();
    table->dataArray = std::move(rows);
    return table;
}

/// An assets folder whose "FilmsObjects" holds a 2×2 picture for each of `ids`, removed afterwards.
struct ShippedFolder {
    // The process ID keeps test programs that run at the same time out of each other's folders.
    // Tests within one process reuse the path one after another, so each has to remove it at the
    // end.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vf-level-images-" + std::to_string(getpid()));
    explicit ShippedFolder(const std::vector<std::string>& ids) {
        std::filesystem::create_directories(dir / "FilmsObjects");
        const auto png = engine::Texture(2, 2).EncodeToPNG();
        for (const auto& id : ids) {
            // The stream closes at the end of each pass, so the picture is fully written before
            // anything loads it.
            std::ofstream file(dir / "FilmsObjects" / (id + ".png"), std::ios::binary);
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        }
    }
    ~ShippedFolder() { std::filesystem::remove_all(dir); }
};

/// Downloaded pictures: asset name to the name the picture itself carries.
class FakeBundlePictures : public ContentBundleSource {
public:
    // The texture carries the mapped name, which may differ from the asset name asked for; the
    // name check depends on that difference.
    std::shared_ptr<engine::Texture> LoadTexture(const std::string& assetName) override {
        const auto found = names.find(assetName);
        if (found == names.end()) return nullptr;
        auto texture = std::make_shared<engine::Texture>(1, 1);
        texture->SetName(found->second);
        return texture;
    }
    std::optional<std::string> LoadText(const std::string&) override { return std::nullopt; }
    std::map<std::string, std::string> names;
};

// Holds the folder in a base class because bases are built in the order they are listed: the
// folder and its pictures exist before WorldTest receives the path, and they are deleted only
// after the world is gone. As an ordinary member the folder would be created too late.
struct FolderFirst {
    ShippedFolder folder_{{"shipped-a", "shipped-b"}};
};

engine::HeadlessRuntime::Options Assets(const std::filesystem::path& dir) {
    engine::HeadlessRuntime::Options options;
    options.assetsDir = dir;
    return options;
}

class LevelImagesTest : protected FolderFirst, public testing_support::WorldTest {
protected:
    LevelImagesTest() : WorldTest(Assets(folder_.dir)) {
        // The source is a global raw pointer to this fixture's member, so the destructor has to
        // clear it.
        ContentBundleSource::SetCurrent(&bundles_);
        ORBTranslation::Instance().InitTranslation({{"quote-known", "A quote"}}, "En");
    }
    ~LevelImagesTest() override { ContentBundleSource::SetCurrent(nullptr); }

    engine::SceneObject& Object(const std::string& name, bool active = true) {
        return World().Scenes().ActiveScene().CreateObject(name, active);
    }
    std::size_t CachedTextures() { return World().Service<engine::Resources>().CachedTextureCount(); }

    FakeBundlePictures bundles_;
};

// The content check.

TEST_F(LevelImagesTest, CheckReportsEachBadLevelUpToTheTitleRow) {
    bundles_.names = {{"bundled-right", "bundled-right"}, {"bundled-renamed", "another-name"}};
    // Level numbers are positions: "no-picture" is the second row and is reported as level 2. Rows
    // 1, 3 and 6 are right, rows 2, 4, 5, 7 and 8 give one message each, and the Title row in
    // ninth place ends the check before row 10.
    const auto levels = Levels({
        Row("f1", "shipped-a"),
        Row("f2", "no-picture"),
        Row("f3", "quote-known", "Text"),
        Row("f4", "quote-unknown", "Text"),
        Row("f5", "quote-known", "Text", 2),
        Row("f6", "bundled-right"),
        Row("f7", "bundled-renamed"),
        Row("f8", ""),
        Row("Title", "title"),
        Row("f9", "after-the-title"),
    });

    const auto problems = CheckImagesInResources::CheckImages(*levels);

    const std::vector<std::string> expected = {
        "Error: no-picture level 2",
        "Error: quote-unknown Can not Translate",
        "Error: quote-known ColoringAdapted != 0",
        "El nombre de la imagen another-name no es el de el objetoID bundled-renamed level 7",
        "Error:  level 8",
    };
    EXPECT_EQ(problems, expected);
    for (const auto& problem : expected) EXPECT_EQ(Log().Count(problem), 1) << problem;
    // The opening line counts all 10 rows, including those the check won't reach, while the
    // closing line names level 9, where it stopped.
    EXPECT_TRUE(Log().Contains("CheckingImages 10"));
    EXPECT_TRUE(Log().Contains("Images Checker finished in level 9 with 5 Errors"));
    EXPECT_FALSE(Log().Contains("after-the-title"));
    EXPECT_EQ(CachedTextures(), 0u) << "the check keeps no picture loaded";
}

TEST_F(LevelImagesTest, CheckWithoutATitleRowRunsToTheEndWithoutTheFinalLine) {
    // The second row is still reported, so the check did reach the end; only the closing line
    // depends on a Title row.
    const auto problems = CheckImagesInResources::CheckImages(*Levels({Row("f1", "shipped-b"), Row("f2", "gone")}));
    EXPECT_EQ(problems, std::vector<std::string>{"Error: gone level 2"});
    EXPECT_FALSE(Log().Contains("Images Checker finished"));
}

TEST_F(LevelImagesTest, ShippedFilesNamedOtherwiseThanTheirIdAreReported) {
    // "shipped-a.png" is the file of the ID "shipped-a", not of "shipped-a.png" nor of a sub-folder path.
    const auto problems =
        CheckImagesInResources::CheckImages(*Levels({Row("f1", "shipped-a.png"), Row("f2", "./shipped-b")}));
    // In both cases the file is found, but the name its picture carries lacks the ".png" or "./"
    // of the ID, so comparing the two gives a message.
    const std::vector<std::string> expected = {
        "El nombre de la imagen shipped-a no es el de el objetoID shipped-a.png level 1",
        "El nombre de la imagen shipped-b no es el de el objetoID ./shipped-b level 2",
    };
    EXPECT_EQ(problems, expected);
}

TEST_F(LevelImagesTest, CheckComponentUsesTheGameManagersTable) {
    auto& checker = Object("Checker").AddComponent<CheckImagesInResources>();
    // No manager is set yet, so the component logs that it has no table and carries on.
    checker.CheckImages();
    EXPECT_TRUE(Log().Contains("CheckImagesInResources on Checker has no level table to check"));

    auto& manager = Object("GameManager").AddComponent<VFTGameManager>();
    manager.filmLevels = Levels({Row("f1", "missing-one")});
    checker.gameManager = &manager;
    checker.CheckImages();
    EXPECT_TRUE(Log().Contains("CheckingImages 1"));
    EXPECT_TRUE(Log().Contains("Error: missing-one level 1"));
}

// Random decorative pictures.

TEST_F(LevelImagesTest, RandomPictureComesOnlyFromRowsWithAShippedOneAndReachesEach) {
    bundles_.names = {{"bundled-only", "bundled-only"}};
    auto& object = Object("Menu");
    auto& image = object.AddComponent<engine::Image>();
    auto& loader = object.AddComponent<LoadImageFromResources>();
    loader.imageFilm = &image;
    // Of the six rows only f2 and f4 have a shipped picture. The others are two missing files, one
    // picture found only in a bundle, and one empty ID.
    loader.filmsLevels = Levels({Row("f1", "gone-1"), Row("f2", "shipped-a"), Row("f3", "bundled-only"),
                                 Row("f4", "shipped-b"), Row("f5", "gone-2"), Row("f6", "")});
    std::set<std::string> shown;
    // With two candidates at even odds, 40 draws all show the same one with a chance of 2 ×
    // (1/2)^40, roughly 1 in 550 billion, so both can be expected.
    for (int draw = 0; draw < 40; ++draw) {
        loader.LoadRandomImage();
        ASSERT_NE(image.GetSprite(), nullptr);
        shown.insert(image.GetSprite()->Name());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"shipped-a", "shipped-b"}))
        << "bundles are not used, and each row is drawn";
    // The image still holds the last sprite, yet the cache is empty: the loader doesn't leave its
    // pictures there.
    EXPECT_EQ(CachedTextures(), 0u);
}

TEST_F(LevelImagesTest, RandomPictureWithNoRowToShowLeavesTheImageAndSaysSoOnce) {
    const std::string warning =
        "LoadImageFromResources on Menu: no level of the table has a shipped picture; the image is left as it is";
    // Three ways to have nothing to draw: no table at all, a table without rows, and rows whose
    // pictures can't be found.
    const std::vector<std::shared_ptr<const FilmLevels>> tables = {nullptr, Levels({}),
                                                                   Levels({Row("f1", "gone"), Row("f2", "")})};
    for (const auto& table : tables) {
        SCOPED_TRACE(table ? table->dataArray.size() : -1);
        // Without clearing, the warnings of earlier rounds would add up and the count of 1 would
        // fail from the second round on.
        Log().Clear();
        auto& object = Object("Menu");
        auto& image = object.AddComponent<engine::Image>();
        // A sprite of its own makes "left as it is" testable: the image must hold this very sprite
        // after the call.
        const auto before = engine::Sprite::Whole(std::make_shared<engine::Texture>(4, 4));
        image.SetSprite(before);
        auto& loader = object.AddComponent<LoadImageFromResources>();
        loader.imageFilm = &image;
        loader.filmsLevels = table;
        loader.LoadRandomImage();
        EXPECT_EQ(image.GetSprite(), before);
        EXPECT_EQ(Log().Count(warning), 1);
    }
}

TEST_F(LevelImagesTest, DrawsOnActivationOnlyWhenAskedTo) {
    for (const bool changeOnActivate : {false, true}) {
        SCOPED_TRACE(changeOnActivate);
        // Created inactive, so that the image, table and flag are all set before activation, the
        // moment the loader may draw.
        auto& object = Object("Menu", false);
        auto& image = object.AddComponent<engine::Image>();
        auto& loader = object.AddComponent<LoadImageFromResources>();
        loader.imageFilm = &image;
        loader.filmsLevels = Levels({Row("f1", "shipped-a")});
        loader.changeOnActivate = changeOnActivate;
        object.SetActive(true);
        EXPECT_EQ(image.GetSprite() != nullptr, changeOnActivate);
    }
}

TEST_F(LevelImagesTest, LoadingByIdShowsOnlyWhatIsFound) {
    auto& object = Object("Menu");
    auto& loader = object.AddComponent<LoadImageFromResources>();
    // Runs before imageFilm is set, to show that the sprite is returned even when there is no
    // image to put it in.
    EXPECT_NE(loader.LoadImageFromResourcesNow("shipped-a"), nullptr) << "no image to fill is no fault";
    auto& image = object.AddComponent<engine::Image>();
    loader.imageFilm = &image;
    EXPECT_EQ(loader.LoadImageFromResourcesNow("gone"), nullptr);
    EXPECT_EQ(image.GetSprite(), nullptr);
    // A path that leaves the pictures folder also gives null, but it is refused with a log entry
    // of its own.
    EXPECT_EQ(loader.LoadImageFromResourcesNow("../outside"), nullptr);
    EXPECT_TRUE(Log().Contains("Resource path refused"));
}

TEST_F(LevelImagesTest, PicturesTheLevelScreenHoldsStayCachedForIt) {
    // Keeping this sprite for the whole test matters: it stands for the level screen's use of the
    // picture, which the loader must not end.
    const auto held = VFTFillLevelInfo::GetImageFilmByObjectImageID("shipped-a");
    ASSERT_EQ(CachedTextures(), 1u);
    const auto loaded = LoadImageFromResources::LoadImageFromResourcesStatic("shipped-a");
    ASSERT_NE(loaded, nullptr);
    // The loader gets the texture that is already cached, not a second copy. The count of 1
    // afterwards shows that it also leaves the entry in place, while pictures it loaded itself are
    // gone from the cache in the random test above.
    EXPECT_EQ(loaded->GetTexture(), held->GetTexture());
    EXPECT_EQ(CachedTextures(), 1u);
}

}  // namespace
