// The bundle's tables put together from the shipped ones and the additions, and the parts packed
// from them, read back with the game's own bundle reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BundleComposer.h"
#include "BundlePacker.h"
#include "engine/core/Log.h"
#include "engine/net/BundleArchive.h"

namespace fs = std::filesystem;

namespace {

// The global object's constructor runs before main, so the setting is in place before the first
// test. Many cases below provoke loader errors on purpose.
struct Quiet {
    Quiet() { engine::Log::SetEcho(false); }
} quiet;

// An empty `expected` is what marks a case as refused, so a case that should succeed needs a
// non-empty text there. No `shipped` value means that the game has no such table.
struct ComposeCase {
    std::string what;
    std::string table;
    std::optional<std::string> shipped;
    std::string additions;
    std::string expected;  ///< the composed table, or empty when it is refused
    std::string error;     ///< a part of the error when it is refused
};

TEST(BundleComposerTest, PutsTheShippedRowsAndTheAdditionsTogether) {
    // The row of up_house carries the closing action as well, yet only the last row may be
    // dropped: nemo_fish and up_house must both still be there for the additions to meet.
    const std::string levels = "filmid,objectimageid,actionwin\nnemo,nemo_fish,\nup,up_house,Show_End_Game\n"
                               "Title,title,Show_End_Game\n";
    // In the first case jaws is found at shipped row 1 and replaced there, while zorro and heat
    // match nothing and go to the end, giving up, jaws, alien, zorro, heat. A refused case names
    // just a piece of the message, enough to tell which check stopped it.
    const std::vector<ComposeCase> cases = {
        {"an addition with a shipped key replaces that row in place, the others are appended in order", "Films",
         "filmid,en\nup,Up\njaws,Jaws\nalien,Alien\n", "filmid,en\nzorro,Zorro\njaws,Jaws (1975)\nheat,Heat\n",
         "filmid,en\nup,Up\njaws,Jaws (1975)\nalien,Alien\nzorro,Zorro\nheat,Heat\n", ""},
        {"the key is objectimageid where there is one, not the first column", "FilmChallengeLevels",
         "filmid,objectimageid,level\nup,up_house,1\nup,up_balloons,2\n", "filmid,objectimageid,level\nup,up_balloons,9\n",
         "filmid,objectimageid,level\nup,up_house,1\nup,up_balloons,9\n", ""},
        {"the level table loses its closing row and ends with the bundle's", "FilmLevels", levels,
         "filmid,objectimageid,actionwin\nup,up_house,\nheat,heat_mask,Show_win\nTitle,title,Show_End_Game\n",
         "filmid,objectimageid,actionwin\nnemo,nemo_fish,\nup,up_house,\nheat,heat_mask,Show_win\n"
         "Title,title,Show_End_Game\n",
         ""},
        {"quoted cells stay whole", "Translation", "key,es,en\nA,\"Hola, amigo\",\"Hi, friend\"\n",
         "key,es,en\nB,\"Dijo \"\"sí\"\"\",\"Two\nlines\"\nA,\"Adiós, amigo\",Bye\n",
         "key,es,en\nA,\"Adiós, amigo\",Bye\nB,\"Dijo \"\"sí\"\"\",\"Two\nlines\"\n", ""},
        {"additions saved by a spreadsheet", "Films", "filmid,en\nup,Up\n",
         "\xEF\xBB\xBF\"filmid\",\"en\"\r\n\"heat\",\"Heat\"\r\n\r\n", "filmid,en\nup,Up\nheat,Heat\n", ""},
        {"a table only the bundle has is its additions", "LevelStories", std::nullopt,
         "objectimageid,en\nheat_mask,\"A mask, worn\"\n", "objectimageid,en\nheat_mask,\"A mask, worn\"\n", ""},
        {"a header that differs is refused", "Films", "filmid,en\nup,Up\n", "filmid,title\nheat,Heat\n", "",
         "header differs from the shipped table's"},
        {"a header with a column more is refused", "Films", "filmid,en\nup,Up\n", "filmid,en,es\nheat,Heat,Heat\n", "",
         "extra column \"es\""},
        {"a shipped level table without its closing row is refused", "FilmLevels",
         "filmid,objectimageid,actionwin\nup,up_house,\n", "filmid,objectimageid,actionwin\nTitle,title,Show_End_Game\n",
         "", "shipped FilmLevels.csv does not end with its closing row"},
        {"a level table that would end without a closing row is refused", "FilmLevels", levels,
         "filmid,objectimageid,actionwin\nheat,heat_mask,\n", "", "must end with a closing row of its own"},
        {"a key added twice is refused", "Films", "filmid,en\nup,Up\n", "filmid,en\nheat,Heat\nheat,Heat 2\n", "",
         "\"heat\" appears twice"},
        {"an empty key is refused", "Films", "filmid,en\nup,Up\n", "filmid,en\n,Nameless\n", "", "empty filmid"},
        {"a row the game would read short is refused", "Films", "filmid,en\nup,Up\n", "filmid,en\nheat\n", "",
         "the row ends after 1 of 2 cells"},
        {"a quote that never closes is refused", "Films", "filmid,en\nup,Up\n", "filmid,en\nheat,\"Heat\n", "",
         "never closed"},
        {"a shipped table the game would not read is refused", "Films", "filmid,en\nup\n", "filmid,en\nheat,Heat\n", "",
         "shipped Films.csv line 2"},
    };
    for (const auto& c : cases) {
        // The cases share one loop, so this adds the description of the current one to a failure
        // message.
        SCOPED_TRACE(c.what);
        std::string error;
        // The view points into the string held by `cases`, which outlives the call; a missing
        // table is passed on as missing, which is different from an empty one.
        const auto shipped = c.shipped ? std::optional<std::string_view>(*c.shipped) : std::nullopt;
        const auto composed = BundleComposer::Compose(c.table, shipped, c.additions, error);
        if (c.expected.empty()) {
            EXPECT_FALSE(composed.has_value());
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            // Guards the dereference below. A failure here leaves the test function, so the cases
            // after it are not run.
            ASSERT_TRUE(composed.has_value()) << error;
            EXPECT_EQ(*composed, c.expected);
        }
    }
}

/// A fresh folder with the shipped tables, the bundle's source and its drawn pictures.
class BundlePackerTest : public ::testing::Test {
protected:
    // mkdtemp writes the generated name over the six X in place, which is why the pattern is a
    // modifiable string. Each test gets a folder of its own and cannot meet another's files.
    BundlePackerTest() {
        std::string pattern = (fs::temp_directory_path() / "vf-bundle-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        WriteSources();

        // The number of parts is not set here; the first test relies on the default giving two.
        options_.shippedTables = root_ / "tables";
        options_.bundle = root_ / "bundle";
        options_.pictures = root_ / "pictures";
        options_.out = root_ / "out";
        options_.remoteTemplate = root_ / "remote.json";
        options_.shippedManifest = root_ / "shipped.manifest";
        options_.baseUrl = "http://127.0.0.1:8123";
    }
    // The overload with an error code does not throw for a failed removal, which matters because
    // an exception leaving a destructor would end the program.
    ~BundlePackerTest() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // Also serves to put the sources back after a test has changed them: it overwrites the files
    // it lists and recreates removed ones, but does not delete files beyond those.
    void WriteSources() {
        // Of the two rows with the closing action the last is dropped, and the bundle's up_house
        // row then replaces the other, so that the game goes on to the new levels.
        Write("tables/FilmLevels.csv", "filmid,objectimageid,actionwin\nup,up_house,Show_End_Game\nTitle,title,Show_End_Game\n");
        Write("tables/Films.csv", "filmid,en\nup,Up\n");
        // Has no counterpart in the bundle, to show that such a table is left out of the parts.
        Write("tables/Translation.csv", "key,es,en\nPLAY,Jugar,Play\n");
        Write("bundle/tables/FilmLevels.csv",
              "filmid,objectimageid,actionwin\nup,up_house,\nheat,heat_mask,\nheat,heat_car,\nTitle,title,Show_End_Game\n");
        Write("bundle/tables/Films.csv", "filmid,en\nheat,\"Heat, 1995\"\n");
        Write("bundle/tables/LevelStories.csv", "objectimageid,en\nheat_mask,A mask\n");
        // No level row uses heat_gun, so finding it in a part shows that this list, not the level
        // table, decides which pictures are packed. The first line checks that comments are
        // skipped.
        Write("bundle/FilmsObjects.manifest", "# new pictures\nheat_mask 1F3AD\nheat_car 1F697\nheat_gun 1F52B\n");
        // Size and letter differ from picture to picture, so bytes stored under the wrong name or
        // cut short would be noticed.
        Write("pictures/heat_mask.png", std::string(3000, 'm'));
        Write("pictures/heat_car.png", std::string(2000, 'c'));
        Write("pictures/heat_gun.png", std::string(1500, 'g'));
        Write("shipped.manifest", "up_house 1F3E0\n");
        // showAds and RateD must survive the packing, while the left-over address number 7 must
        // go.
        Write("remote.json", R"({"config": {"showAds": 1}, "settings": {"RateD": 0, "assetBundleLevelsUrl7": "old"}})");
        // Lies in the output folder beforehand, so that a run has something stale to remove.
        Write("out/levels-4-0.tar", "an older build's part");
    }

    // The temporary stream closes at the end of its statement, so the file is complete when this
    // returns. Binary mode keeps the bytes as given.
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as empty text, so a missing one shows up as a failed
    // comparison and not as an exception.
    std::string Read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Turns the null that stands for an entry not found into readable text, so a comparison fails
    // with a message instead of dereferencing null.
    static std::string Text(const std::vector<std::uint8_t>* bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(absent)");
    }

    fs::path root_;
    BundlePacker::Options options_;
};

TEST_F(BundlePackerTest, PartsHoldTheComposedTablesAndTheNewPicturesOnce) {
    std::string error;
    ASSERT_TRUE(BundlePacker::Run(options_, error)) << error;

    const auto part0 = engine::BundleArchive::ReadFile(root_ / "out" / "levels-5-0.tar");
    const auto part1 = engine::BundleArchive::ReadFile(root_ / "out" / "levels-5-1.tar");
    // Both archives must have been read before the lines below reach into them.
    ASSERT_TRUE(part0 && part1);
    EXPECT_FALSE(fs::exists(root_ / "out" / "levels-4-0.tar"));

    // Tables with additions only, all in the first part; the shipped Translation stays in play.
    const std::string levels = "filmid,objectimageid,actionwin\nup,up_house,\nheat,heat_mask,\nheat,heat_car,\n"
                               "Title,title,Show_End_Game\n";
    EXPECT_EQ(Text(part0->Find("tables/FilmLevels.csv")), levels);
    EXPECT_EQ(Text(part0->Find("tables/Films.csv")), "filmid,en\nup,Up\nheat,\"Heat, 1995\"\n");
    EXPECT_EQ(Text(part0->Find("tables/LevelStories.csv")), "objectimageid,en\nheat_mask,A mask\n");
    EXPECT_FALSE(part0->Contains("tables/Translation.csv"));
    for (const auto& name : part1->Names()) EXPECT_FALSE(name.starts_with("tables/")) << name;
    // The composed tables are also written loose under out/content, with the same text as in the
    // archive.
    EXPECT_EQ(Read(root_ / "out" / "content" / "tables" / "FilmLevels.csv"), levels);

    // Every new picture in exactly one part, with its bytes; both parts carry some.
    for (const auto& [id, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"heat_mask", std::string(3000, 'm')}, {"heat_car", std::string(2000, 'c')}, {"heat_gun", std::string(1500, 'g')}}) {
        const std::string name = "FilmsObjects/" + id + ".png";
        // Two booleans that differ mean exactly one part has the picture; being in both or in
        // neither fails alike.
        EXPECT_NE(part0->Contains(name), part1->Contains(name)) << name;
        EXPECT_EQ(Text(part0->Contains(name) ? part0->Find(name) : part1->Find(name)), bytes);
    }
    // A shipped picture is not packed, although up_house has a row in the bundle's level table.
    EXPECT_FALSE(part0->Contains("FilmsObjects/up_house.png"));
    // The 3000 bytes of heat_mask make up one part, while the other holds 2000 + 1500 = 3500 bytes
    // of pictures besides the tables.
    EXPECT_EQ(part1->Names(), (std::vector<std::string>{"FilmsObjects/heat_mask.png"}));

    const auto remote = nlohmann::json::parse(Read(root_ / "out" / "remote.json"));
    EXPECT_EQ(remote["config"]["showAds"], 1);
    const auto& settings = remote["settings"];
    EXPECT_EQ(settings["RateD"], 0);
    EXPECT_EQ(settings["assetBundleLevelsVersion"], 5);
    EXPECT_EQ(settings["assetBundleLevelsParts"], 2);
    EXPECT_EQ(settings["assetBundleLevelsUrl0"], "http://127.0.0.1:8123/levels-5-0.tar");
    EXPECT_EQ(settings["assetBundleLevelsUrl1"], "http://127.0.0.1:8123/levels-5-1.tar");
    // With two parts, just the addresses 0 and 1 are written anew, so a higher one from the
    // template has to be removed explicitly.
    EXPECT_FALSE(settings.contains("assetBundleLevelsUrl7"));

    // The same sources give the same bytes; one part or table fewer leaves nothing stale behind.
    const std::string first = Read(root_ / "out" / "levels-5-0.tar");
    // Both changes shrink the output of the run before, which is still in the folder: the second
    // part and the loose LevelStories table must disappear.
    options_.parts = 1;
    fs::remove(root_ / "bundle" / "tables" / "LevelStories.csv");
    ASSERT_TRUE(BundlePacker::Run(options_, error)) << error;
    EXPECT_FALSE(fs::exists(root_ / "out" / "levels-5-1.tar"));
    EXPECT_FALSE(fs::exists(root_ / "out" / "content" / "tables" / "LevelStories.csv"));
    // Two tables, FilmLevels and Films, plus the three pictures, now that everything goes into one
    // part.
    EXPECT_EQ(engine::BundleArchive::ReadFile(root_ / "out" / "levels-5-0.tar")->Names().size(), 5u);
    // Brings LevelStories back and rewrites the other sources with the same text. The equal bytes
    // at the end therefore show that the archive does not depend on when a file was written or on
    // what the previous run left.
    WriteSources();
    options_.parts = 2;
    ASSERT_TRUE(BundlePacker::Run(options_, error)) << error;
    EXPECT_EQ(Read(root_ / "out" / "levels-5-0.tar"), first);
}

TEST_F(BundlePackerTest, MissingOrBadSourcesFailWithTheirName) {
    // `spoil` breaks one thing in the fixture's files or options, and `error` is the part of the
    // message that must name it. The functions refer to the fixture itself and run in the loop,
    // not when the list is built.
    struct Case {
        std::string what;
        std::function<void()> spoil;
        std::string error;
    };
    // The shipped-picture case puts heat_car, which the bundle's own list also has, into the
    // shipped manifest. The template case is valid JSON, but an array, so it passes parsing and
    // has to be caught by a check of its type.
    const std::vector<Case> cases = {
        {"a picture not drawn", [&] { fs::remove(root_ / "pictures" / "heat_car.png"); }, "heat_car.png"},
        {"a bad manifest line", [&] { Write("bundle/FilmsObjects.manifest", "heat_mask\n"); }, "line 1"},
        {"a header that differs", [&] { Write("bundle/tables/Films.csv", "filmid,es\nheat,Heat\n"); },
         "bundle Films.csv"},
        {"a shipped picture again", [&] { Write("shipped.manifest", "heat_car 1F697\n"); },
         "heat_car is a shipped picture already"},
        {"no parts", [&] { options_.parts = 0; }, "parts count"},
        {"a template that is no document", [&] { Write("remote.json", "[1, 2]"); }, "not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copied before the spoiling because one case changes the options and not a file. Together
        // with WriteSources at the end of the loop this gives the next case intact sources, so a
        // failure can be put down to its own change.
        const BundlePacker::Options saved = options_;
        c.spoil();
        std::string error;
        EXPECT_FALSE(BundlePacker::Run(options_, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        options_ = saved;
        WriteSources();
    }
}

}  // namespace
