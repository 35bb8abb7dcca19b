// The checker on the shipped content, on a copy re-saved the way spreadsheets save CSV, and on
// copies with one fault each, which it must name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/data/CsvReader.h"

namespace fs = std::filesystem;

namespace {

using Table = std::vector<std::vector<std::string>>;

// The assets come from the build folder, while the manifest and the answer groups below are read
// from the source tree. The tests therefore need a build that has already put the assets in place.
const fs::path ShippedAssets = fs::path(VF_BINARY_DIR) / "assets";
const fs::path Manifest = fs::path(VF_SOURCE_DIR) / "assets" / "FilmsObjects.manifest";
const fs::path AnswerGroups = fs::path(VF_SOURCE_DIR) / "tools" / "content" / "AnswerGroups.txt";

// Binary mode keeps CRLF line ends and a leading byte-order mark as they are on disk, which the
// spreadsheet test relies on. A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream is destroyed at the end of the statement, so the text is flushed and the file
// closed before a caller reads or copies it.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Rows stay in file order with the header as row 0, so `t[5]` is the fifth data row, which in
// FilmLevels is level 5.
Table ReadTable(const fs::path& file) {
    const std::string text = ReadText(file);
    engine::CsvReader reader(text);
    Table table;
    engine::CsvRecord record;
    while (reader.Next(record)) table.push_back(record.fields);
    return table;
}

// A quote inside a field is doubled, as CSV requires: `say "hi"` becomes `"say ""hi"""`. Commas
// and line breaks need no escape once the field stands in quotes.
std::string Quoted(const std::string& field) {
    std::string out = "\"";
    for (const char c : field) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

/// As a spreadsheet exports it: a byte-order mark, CRLF line ends and every field in quotes.
void WriteSpreadsheetTable(const fs::path& file, const Table& table) {
    std::string text = "\xEF\xBB\xBF";
    for (const auto& row : table) {
        // The comma goes before a field, except the first, so no row ends in a stray empty column.
        for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + Quoted(row[i]);
        text += "\r\n";
    }
    WriteText(file, text);
}

/// A private copy of the shipped assets folder for one test.
class ContentCopy {
public:
    // The random number in the folder name keeps test processes that run at the same time out of
    // each other's copy. The filesystem calls here are the throwing ones, so missing shipped
    // assets stop the test instead of leaving a half-filled copy.
    ContentCopy() {
        std::random_device seed;
        root_ = fs::temp_directory_path() / ("vf_content_check_" + std::to_string(seed()));
        fs::create_directories(root_);
        fs::copy(ShippedAssets, root_, fs::copy_options::recursive);
    }
    // The `error_code` overload is used because an exception leaving a destructor would end the
    // whole test program. If removal fails, the folder merely stays behind in the temp directory.
    ~ContentCopy() {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    // Two objects with the same `root_` would both delete it, and the first to go would take the
    // files away from the other.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    const fs::path& Root() const { return root_; }
    fs::path TableFile(const std::string& name) const { return root_ / "tables" / (name + ".csv"); }

    /// Rewrites one table through `edit`, spreadsheet style.
    void Edit(const std::string& name, const std::function<void(Table&)>& edit) const {
        // The table is read, changed in memory and written back whole, so even an edit that does
        // nothing turns the file into the spreadsheet form. The method can be const because only
        // the disk changes, not `root_`.
        Table table = ReadTable(TableFile(name));
        edit(table);
        WriteSpreadsheetTable(TableFile(name), table);
    }

private:
    // Owned by this object: created in the constructor and deleted with all its contents in the
    // destructor.
    fs::path root_;
};

std::vector<std::string> CheckFolder(const fs::path& assets) {
    engine::Log::SetEcho(false);
    // The braces fill the first three members of `Options` in the order they are declared, so
    // reordering that struct would silently swap these paths. The other members stay empty.
    return ContentChecker::Check({assets, Manifest, AnswerGroups});
}

// No problems give an empty string, which the last two tests compare with to mean sound content.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

/// The first data row whose column `column` is `value`.
std::vector<std::string>& RowWith(Table& table, std::size_t column, const std::string& value) {
    // The search starts after the header, so a column title can't match. The returned reference
    // points into `table` and holds only until rows are added or removed.
    const auto row = std::find_if(table.begin() + 1, table.end(), [&](const auto& r) { return r[column] == value; });
    EXPECT_NE(row, table.end()) << value;
    return *row;
}

// Columns used by the fault cases.
constexpr std::size_t LevelFilm = 0, LevelObject = 1, LevelColouring = 2, LevelStatus = 3, LevelFilm2 = 8,
                      LevelDifficulty = 11, LevelActionWin = 14;
// Zero-based positions, like the level columns above; they must follow the column order of the
// tables, or a fault lands in the wrong field.
constexpr std::size_t MinigameID = 0, MinigameFilm1 = 3;

// This is also the baseline for the fault cases: since the shipped content gives no problems, a
// line found there comes from the fault that was put in.
TEST(ContentCheck, ShippedContentIsSound) {
    const auto problems = CheckFolder(ShippedAssets);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(ContentCheck, TablesSavedBySpreadsheetStillLoadAndPass) {
    ContentCopy copy;
    for (const char* name :
         {"Films", "FilmLevels", "FilmChallengeLevels", "MiniGamesActions", "Translation", "LevelStories"}) {
        copy.Edit(name, [](Table&) {});
        // `rfind` with position 0 tests only the start of the text. This proves that the file
        // really was rewritten with the mark and quotes, so the check below can't pass on the
        // untouched table.
        ASSERT_EQ(ReadText(copy.TableFile(name)).rfind("\xEF\xBB\xBF\"", 0), 0u) << name;
    }
    const auto problems = CheckFolder(copy.Root());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// `make` damages a fresh copy, and `expected` is matched as a substring, so it can leave out the
// parts of a message that don't matter to the case.
struct Fault {
    const char* name;
    std::function<void(const ContentCopy&)> make;
    const char* expected;  ///< part of the problem line the checker must print
};

void Level(const ContentCopy& copy, const std::function<void(Table&)>& edit) { copy.Edit("FilmLevels", edit); }

const std::vector<Fault>& Faults() {
    // Cases that index rows directly count from the header: copying the film of `t[30]` to `t[40]`
    // yields a message about level 30, and `resize(10)` leaves the header and nine rows, hence "9
    // rows".
    static const std::vector<Fault> faults{
        {"level names an unknown film",
         [](const ContentCopy& c) { Level(c, [](Table& t) { t[5][LevelFilm2] = "no_such_film"; }); },
         "unknown film \"no_such_film\""},
        {"a wrong answer of the right film's franchise or motif",
         [](const ContentCopy& c) {
             Level(c, [](Table& t) { RowWith(t, LevelFilm, "jaws")[LevelFilm2] = "finding_nemo"; });
         },
         "\"finding_nemo\" is a second right answer beside \"jaws\" (group sharks)"},
        {"a random answer for a film with a group",
         [](const ContentCopy& c) {
             // Two columns after `LevelFilm2` is another answer of the same level. The film must
             // be one that has a group, as "jaws" has, for a random answer to be a problem.
             Level(c, [](Table& t) { RowWith(t, LevelFilm, "jaws")[LevelFilm2 + 2] = "RANDOM_FILM"; });
         },
         "a random answer for \"jaws\""},
        {"a clue that gives the title away",
         [](const ContentCopy& c) {
             // Column 2 holds the English text. The clue has "Wars" with a capital while the
             // expected message has "wars", so the case also covers matching without regard to
             // case.
             c.Edit("Translation", [](Table& t) { RowWith(t, 0, "CLUE_STAR_WARS")[2] = "Wars among the stars."; });
         },
         "clue \"CLUE_STAR_WARS\" gives the title away (\"wars\")"},
        {"a film asked for twice in the first hundred levels",
         [](const ContentCopy& c) { Level(c, [](Table& t) { t[40][LevelFilm] = t[30][LevelFilm]; }); },
         "was already the answer of level 30"},
        {"answer given twice",
         [](const ContentCopy& c) { Level(c, [](Table& t) { t[5][LevelFilm2] = t[5][LevelFilm]; }); },
         "is given twice"},
        {"misspelt action does nothing in play",
         [](const ContentCopy& c) { Level(c, [](Table& t) { t[2][LevelActionWin] = "Show_Win"; }); },
         "unknown action \"Show_Win\""},
        {"level starts a minigame that does not exist",
         [](const ContentCopy& c) { Level(c, [](Table& t) { t[2][LevelActionWin] = "MinigameNone"; }); },
         "no minigame \"MinigameNone\""},
        {"no Title row", [](const ContentCopy& c) { Level(c, [](Table& t) { t.pop_back(); }); }, "no \"Title\" row"},
        {"clue with colours",
         [](const ContentCopy& c) {
             // A row with the status "Text" is a clue level, whose object column holds a text key
             // rather than a picture's ID.
             Level(c, [](Table& t) { RowWith(t, LevelStatus, "Text")[LevelColouring] = "2"; });
         },
         "coloringadapted != 0"},
        {"clue without text",
         [](const ContentCopy& c) {
             Level(c, [](Table& t) { RowWith(t, LevelStatus, "Text")[LevelObject] = "CLUE_X"; });
         },
         "clue \"CLUE_X\" has no text"},
        {"object ID inside another",
         [](const ContentCopy& c) { Level(c, [](Table& t) { t[1][LevelObject] = t[2][LevelObject] + "s"; }); },
         "is part of"},
        {"missing picture", [](const ContentCopy& c) { fs::remove(c.Root() / "FilmsObjects" / "jaws_shark.png"); },
         "no picture file named jaws_shark.png"},
        {"picture named otherwise",
         [](const ContentCopy& c) {
             // Only the letter case changes. On a file system that ignores case, opening the old
             // name would still succeed, so this case requires a comparison with the name as
             // stored.
             fs::rename(c.Root() / "FilmsObjects" / "jaws_shark.png", c.Root() / "FilmsObjects" / "Jaws_Shark.png");
         },
         "no picture file named jaws_shark.png"},
        {"damaged picture",
         [](const ContentCopy& c) { WriteText(c.Root() / "FilmsObjects" / "jaws_shark.png", "\x89PNG broken"); },
         "picture jaws_shark.png cannot be read"},
        {"repeated film", [](const ContentCopy& c) { c.Edit("Films", [](Table& t) { t.push_back(t[3]); }); },
         "is repeated"},
        {"text missing in English",
         [](const ContentCopy& c) { c.Edit("Translation", [](Table& t) { RowWith(t, 0, "PLAY")[2] = ""; }); },
         "key \"PLAY\" has no English text"},
        {"repeated text key", [](const ContentCopy& c) { c.Edit("Translation", [](Table& t) { t.push_back(t[1]); }); },
         "is repeated"},
        {"minigame object without a level",
         [](const ContentCopy& c) {
             c.Edit("MiniGamesActions",
                    [](Table& t) { RowWith(t, MinigameID, "MinigameGif01")[MinigameFilm1] = "ghost_x"; });
         },
         "object \"ghost_x\" has no level"},
        {"endless minigame row missing",
         [](const ContentCopy& c) {
             // Renaming the ID takes the needed row away but keeps the number of rows, so the
             // problem can't come from a table that is too short.
             c.Edit("MiniGamesActions",
                    [](Table& t) { RowWith(t, MinigameID, "MinigameColorRandom")[MinigameID] = "X"; });
         },
         "no row \"MinigameColorRandom\""},
        {"too few challenge levels",
         [](const ContentCopy& c) { c.Edit("FilmChallengeLevels", [](Table& t) { t.resize(10); }); },
         "9 rows, at least 80"},
        {"header out of order",
         [](const ContentCopy& c) { c.Edit("Films", [](Table& t) { std::swap(t[0][4], t[0][5]); }); }, "header is"},
        {"bad audience", [](const ContentCopy& c) { c.Edit("Films", [](Table& t) { t[1][7] = "Kids"; }); },
         "\"Kids\" is not one of"},
        // Past level 200 (the level bundle's levels): a copy of level 200 before the closing row.
        {"a level after 200 below the top difficulty",
         [](const ContentCopy& c) {
             Level(c, [](Table& t) {
                 // The last row is the closing "Title" row, so `size() - 2` is the last level:
                 // with 200 levels the table has 202 rows and this is `t[200]`. It is a copy,
                 // since the insert below may move the rows.
                 auto row = t[t.size() - 2];
                 row[LevelObject] += "_again";
                 // The last level's win action ends the game; the copy drops it so that it differs
                 // from the case below, which is about that action.
                 row[LevelActionWin] = "";
                 row[LevelDifficulty] = "1.50";
                 // Inserting before the closing row makes the copy row 201 and moves "Title" to
                 // 202.
                 t.insert(t.end() - 1, row);
             });
         },
         "(level 201): difficulty below 2 after level 200"},
        {"the game ends before its last level",
         [](const ContentCopy& c) {
             Level(c, [](Table& t) {
                 auto row = t[t.size() - 2];
                 // The win action is kept here, so level 200 still ends the game although level
                 // 201 now follows, and the message names level 200.
                 row[LevelObject] += "_again";
                 t.insert(t.end() - 1, row);
             });
         },
         "(level 200): ends the game before the last level 201"},
        {"no story table", [](const ContentCopy& c) { fs::remove(c.TableFile("LevelStories")); },
         "Content table not found"},
        {"a story that names another film",
         [](const ContentCopy& c) {
             c.Edit("LevelStories", [](Table& t) { RowWith(t, 0, "jaws_shark")[4] = "Bigger than the Titanic."; });
         },
         "the English sentence names another film, \"Titanic\" (titanic)"},
    };
    return faults;
}

TEST(ContentCheck, EachFaultIsNamed) {
    for (const auto& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        // A new copy per fault keeps the faults from adding up; it is deleted at the end of the
        // pass.
        ContentCopy copy;
        fault.make(copy);
        const auto problems = CheckFolder(copy.Root());
        // One fault may cause several problem lines, so it is enough that one of them holds the
        // expected text.
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(fault.expected) != std::string::npos;
        });
        EXPECT_TRUE(named) << "expected \"" << fault.expected << "\" in:\n" << Joined(problems);
    }
}

/// A level bundle's folder holds only its new pictures, listed in a manifest of its own, and puts
/// its films in groups of the packaged answer groups: the checker takes every part into account.
TEST(ContentCheck, PicturesManifestsAndGroupsComeFromSeveralPlaces) {
    ContentCopy copy;
    const fs::path more = copy.Root() / "more";
    fs::create_directories(more / "pictures");
    fs::rename(copy.Root() / "FilmsObjects" / "jaws_shark.png", more / "pictures" / "jaws_shark.png");
    std::string packaged;
    std::string added;
    {
        std::ifstream in(Manifest);
        // The space after the ID keeps longer IDs that begin with `jaws_shark` in the packaged
        // part.
        for (std::string line; std::getline(in, line);) (line.rfind("jaws_shark ", 0) == 0 ? added : packaged) += line + "\n";
    }
    ASSERT_FALSE(added.empty());
    WriteText(more / "packaged.manifest", packaged);
    WriteText(more / "added.manifest", added);
    Table levels = ReadTable(copy.TableFile("FilmLevels"));
    // The wrong answer is taken from the shipped level, so the test keeps working when that answer
    // changes.
    const std::string jawsWrong = RowWith(levels, LevelObject, "jaws_shark")[LevelFilm2];
    // This file names the group "sharks" again but doesn't list "jaws". The clash can only be
    // found if the groups of both files are merged by name.
    WriteText(more / "groups.txt", "sharks: " + jawsWrong + "\n");

    using Paths = std::vector<fs::path>;
    const auto check = [&](const Paths& pictures, const Paths& manifests, const Paths& groups) {
        ContentChecker::Options options{copy.Root(), more / "packaged.manifest", AnswerGroups};
        options.morePictures = pictures;
        options.moreManifests = manifests;
        options.moreAnswerGroups = groups;
        return Joined(ContentChecker::Check(options));
    };
    const Paths pictures{more / "pictures"};
    const Paths manifests{more / "added.manifest"};
    // With all parts given the content is sound; the next two checks leave out one part each, and
    // the last adds the group.
    EXPECT_EQ(check(pictures, manifests, {}), "");
    EXPECT_NE(check({}, manifests, {}).find("no picture file named jaws_shark.png"), std::string::npos);
    EXPECT_NE(check(pictures, {}, {}).find("picture \"jaws_shark\" is not in the manifest"), std::string::npos);
    const std::string grouped = check(pictures, manifests, {more / "groups.txt"});
    EXPECT_NE(grouped.find("\"" + jawsWrong + "\" is a second right answer beside \"jaws\" (group sharks)"),
              std::string::npos)
        << grouped;
}

/// A composed level bundle holds only the tables it adds to; the others and the packaged pictures
/// come from the packaged assets folder.
TEST(ContentCheck, ComposedBundleLeansOnThePackagedAssets) {
    ContentCopy copy;
    const fs::path bundle = copy.Root() / "bundle";
    fs::create_directories(bundle / "tables");
    fs::create_directories(bundle / "FilmsObjects");
    fs::copy_file(copy.TableFile("FilmLevels"), bundle / "tables" / "FilmLevels.csv");
    ContentChecker::Options options{bundle, Manifest, AnswerGroups};
    EXPECT_NE(Joined(ContentChecker::Check(options)).find("no picture file named"), std::string::npos);
    // The same folder that failed above must now pass, with the missing tables and pictures taken
    // from the copy.
    options.packagedAssets = copy.Root();
    EXPECT_EQ(Joined(ContentChecker::Check(options)), "");
    // The bundle's own table is the one checked.
    copy.Edit("FilmLevels", [](Table& t) { t[5][LevelFilm2] = "no_such_film"; });
    // The bundle already holds this table from the start of the test, and `copy_file` reports an
    // error for an existing target unless told to overwrite.
    fs::copy_file(copy.TableFile("FilmLevels"), bundle / "tables" / "FilmLevels.csv",
                  fs::copy_options::overwrite_existing);
    EXPECT_NE(Joined(ContentChecker::Check(options)).find("unknown film \"no_such_film\""), std::string::npos);
}

}  // namespace
