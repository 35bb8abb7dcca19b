/*
 * Pins down how the content tables are read from CSV and looked up. The first group runs the same
 * checks on five table types, covering headers, shipped files and missing files; the later ones
 * feed small hand-made tables to a single type. Text goes through FromCsv, Load or LoadFromAssets
 * into dataArray, and remarks about bad input go to the log, which the tests read back through
 * Lines(). The log gathers lines over a whole test, so a test with several cases clears it before
 * each load whose lines it compares.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/data/CsvReader.h"
#include "engine/util/Trim.h"
#include "game/content/FilmChallengeLevels.h"
#include "game/content/FilmLevels.h"
#include "game/content/Films.h"
#include "game/content/MiniGamesActions.h"
#include "game/content/Translation.h"
#include "tests/support/WorldTest.h"

namespace {

namespace fs = std::filesystem;

/// A temporary assets folder with a `tables/` folder, removed afterwards.
struct TempAssets {
    fs::path root;
    TempAssets() {
        // mkdtemp replaces the six X characters in the string itself, so it needs a writable
        // buffer and not a literal. Each instance gets a folder of its own, and tests running side
        // by side do not share files.
        std::string pattern = (fs::temp_directory_path() / "vf-content-XXXXXX").string();
        root = mkdtemp(pattern.data());
        fs::create_directories(root / "tables");
    }
    // The overload with an error code is used because an exception leaving a destructor would end
    // the whole test program.
    ~TempAssets() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // A copy would name the same folder, and whichever object went first would delete it under the
    // other.
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& table, const std::string& bytes) const {
        // Binary mode lets carriage returns, byte-order marks and bad bytes reach the loader
        // unchanged. The stream is a temporary, so the file is flushed and closed when the
        // statement ends, before a test loads it.
        std::ofstream(root / "tables" / (table + ".csv"), std::ios::binary) << bytes;
    }
};

/// The header row a holder expects, as a spreadsheet would write it.
template <class Holder>
std::string HeaderOf() {
    // Built from Columns(), so it follows a new column by itself. Rows written out by hand below
    // do not: they would become one cell short, and the loader would report them.
    std::string header;
    for (const auto& column : Holder::Columns()) {
        if (!header.empty()) header += ',';
        header += column.name;
    }
    return header;
}

class ContentTest : public testing_support::WorldTest {
protected:
    /// Every line the loaders and lookups wrote.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const auto& entry : Log().Entries()) lines.push_back(entry.message);
        return lines;
    }
};

// ---- What every table does with its header and file ----

template <class Holder>
class EveryTable : public ContentTest {};

using Holders = testing::Types<FilmLevels, FilmChallengeLevels, Films, MiniGamesActions, Translation>;
// Instantiates each TYPED_TEST below once for each holder in the list. A new table type joins
// these checks by being added there.
TYPED_TEST_SUITE(EveryTable, Holders);

TYPED_TEST(EveryTable, ItsColumnsAreTheHeaderOfTheShippedTable) {
    const auto shipped = ContentCsv::ReadFile(fs::path(VF_SOURCE_DIR) / "assets" / "tables" /
                                              (std::string(TypeParam::TableName) + ".csv"));
    ASSERT_TRUE(shipped.has_value());
    // Compares raw bytes up to the first line end. A byte-order mark or a quoted name in the
    // shipped header fails here, although the loader itself accepts a byte-order mark.
    EXPECT_EQ(shipped->substr(0, shipped->find_first_of("\r\n")), HeaderOf<TypeParam>());
}

TYPED_TEST(EveryTable, TheShippedTableLoadsCellForCellAsThePlainReaderReadsIt) {
    // Each row of the shipped table holds exactly the cells the plain CSV reader gives for its
    // line: texts byte for byte, numbers as std::from_chars reads them.
    const fs::path file = fs::path(VF_SOURCE_DIR) / "assets" / "tables" / (std::string(TypeParam::TableName) + ".csv");
    const auto shipped = ContentCsv::ReadFile(file);
    ASSERT_TRUE(shipped.has_value());
    const TypeParam table = TypeParam::Load(file);
    // The fixture's base depends on the type parameter, so its members are found only through
    // this->.
    EXPECT_TRUE(this->Lines().empty()) << "the shipped table loads without a remark";
    engine::CsvReader reader(*shipped);
    engine::CsvRecord record;
    ASSERT_TRUE(reader.Next(record));  // the header
    const auto columns = TypeParam::Columns();
    std::size_t row = 0;
    while (reader.Next(record)) {
        // The loader drops blank lines as well. Skipping them here keeps the row index in step
        // with dataArray.
        if (record.fields.size() == 1 && record.fields[0].empty()) continue;  // a blank line
        // Stops before indexing past the end when the table has fewer rows than the reader finds.
        // The count after the loop catches the opposite, rows too many.
        ASSERT_LT(row, table.dataArray.size());
        const auto& loaded = table.dataArray[row++];
        for (std::size_t i = 0; i < columns.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(record.line) + ", " + std::string(columns[i].name));
            // A row may end before the last column; its missing cells are compared as empty text,
            // or as zero for a number.
            const std::string cell = i < record.fields.size() ? record.fields[i] : std::string();
            // The column's field is a variant of member pointers. The generic lambda is compiled
            // for each kind, and the type of the member decides whether the cell is compared as
            // text or as a number.
            std::visit(
                [&](auto member) {
                    using Value = std::remove_cvref_t<decltype(loaded.*member)>;
                    if constexpr (std::is_same_v<Value, ContentText>) {
                        EXPECT_EQ(loaded.*member, cell);
                    } else {
                        const std::string_view value = engine::Trim(cell, " ");
                        // Starts at zero because std::from_chars leaves its target untouched on an
                        // empty cell, which has to read as 0.
                        Value expected{};
                        std::from_chars(value.data(), value.data() + value.size(), expected);
                        // Comparing bits tells -0 from 0, which == does not. It also needs a
                        // four-byte value: a column of another size would not compile here.
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.*member), std::bit_cast<std::uint32_t>(expected));
                    }
                },
                columns[i].field);
        }
    }
    EXPECT_EQ(row, table.dataArray.size());
}

// A field declared beside the field list is counted, so its table's column list does not compile.
struct RowWithAStrayField {
    VF_FILM_LEVELS_FIELDS(VF_CONTENT_FIELD)
    int stray = 0;
};
static_assert(ContentFieldCount<RowWithAStrayField>() == ContentFieldCount<FilmLevelsData>() + 1);

TYPED_TEST(EveryTable, LoadsItsOwnFileFromTheAssetsFolder) {
    TempAssets assets;
    const std::size_t columns = TypeParam::Columns().size();
    // One comma fewer than there are columns makes a row of empty cells: three columns give ",,".
    // The doubled line break between the two rows is the blank line that must not count.
    assets.Write(std::string(TypeParam::TableName), HeaderOf<TypeParam>() + "\n" + std::string(columns - 1, ',') +
                                                        "\n\n" + std::string(columns - 1, ',') + "\n");
    const TypeParam table = TypeParam::LoadFromAssets(assets.root);
    EXPECT_EQ(table.dataArray.size(), 2u) << "a blank line is not a row";
    EXPECT_TRUE(this->Lines().empty());
}

TYPED_TEST(EveryTable, AHeaderThatDiffersLeavesTheTableEmptyWithOneLine) {
    const auto columns = TypeParam::Columns();
    const std::string source = std::string(TypeParam::TableName) + ".csv";
    const std::string row = "\n" + std::string(columns.size() - 1, ',') + "\n";
    std::string renamed;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The second name, index 1, is swapped for a wrong one; the report counts from 1 and calls
        // it column 2.
        renamed += (i ? "," : "") + std::string(i == 1 ? "Wrong Name" : columns[i].name);
    }
    struct Case {
        std::string header;
        std::string expectedLine;
    };
    // One header each with a wrong name, a name too many, a name too few and nothing at all. For a
    // table of three columns the extra one is reported at column 4 and the missing last one at
    // column 3.
    const std::vector<Case> cases{
        {renamed, source + " line 1, column 2: header is \"Wrong Name\" where \"" + std::string(columns[1].name) +
                      "\" is expected; the table is left empty"},
        {HeaderOf<TypeParam>() + ",extra", source + " line 1, column " + std::to_string(columns.size() + 1) +
                                               ": header has the extra column \"extra\"; the table is left empty"},
        {HeaderOf<TypeParam>().substr(0, HeaderOf<TypeParam>().rfind(',')),
         source + " line 1, column " + std::to_string(columns.size()) + ": header is missing \"" +
             std::string(columns.back().name) + "\"; the table is left empty"},
        {"", source + " line 1, column 1: header is missing \"" + std::string(columns[0].name) +
                 "\"; the table is left empty"},
    };
    for (const Case& c : cases) {
        this->Log().Clear();
        // The row brings its own leading line break, so it is left out of the empty case;
        // otherwise that text would hold a blank first line and would not be an empty file.
        const TypeParam table = TypeParam::FromCsv(c.header + (c.header.empty() ? "" : row), source);
        EXPECT_TRUE(table.dataArray.empty()) << c.header;
        EXPECT_EQ(this->Lines(), std::vector<std::string>{c.expectedLine}) << c.header;
    }
}

TYPED_TEST(EveryTable, AMissingFileIsAnEmptyTableWithOneLine) {
    TempAssets assets;
    // The tables folder exists but nothing was written into it, so it is the file alone that is
    // missing.
    const TypeParam table = TypeParam::LoadFromAssets(assets.root);
    EXPECT_TRUE(table.dataArray.empty());
    const fs::path file = assets.root / "tables" / (std::string(TypeParam::TableName) + ".csv");
    EXPECT_EQ(this->Lines(), std::vector<std::string>{"Content table not found: " + file.string() + "; it is empty"});
}

// ---- Cells that are not of their column's type ----

struct BadCell {
    const char* name;
    std::function<void()> load;  ///< loads a one-row table and checks the row
    std::string expectedLine;
};

TEST_F(ContentTest, ACellOfTheWrongTypeIsOneLineAndReadsAsAbsent) {
    const std::vector<BadCell> cases{
        {"LevelColoursInWords",
         [] {
             // The cells around the bad one must still land in their own columns: 2.5 is column 12
             // and 1 is column 19.
             const auto t = FilmLevels::FromCsv(HeaderOf<FilmLevels>() + "\nf1,obj1,tres,,,,,,,,,2.5,,,,,,,1,\n",
                                                "FilmLevels.csv");
             ASSERT_EQ(t.dataArray.size(), 1u);
             EXPECT_EQ(t.dataArray[0].Coloringadapted(), 0);
             EXPECT_EQ(t.dataArray[0].Objectimageid(), "obj1");
             EXPECT_FLOAT_EQ(t.dataArray[0].Difficulty(), 2.5f);
             EXPECT_FLOAT_EQ(t.dataArray[0].Timeforaction(), 1.0f);
         },
         "FilmLevels.csv line 2, column 3 (coloringadapted): \"tres\" is not a whole number; taken as 0"},
        {"LevelDifficultyWithADecimalComma",
         [] {
             // The quotes keep 1,5 in one cell; without them it would split in two and push the
             // later cells along. The result is 0 and not 1, because a number has to fill its
             // whole cell.
             const auto t = FilmLevels::FromCsv(HeaderOf<FilmLevels>() + "\nf1,obj1,2,,,,,,,,,\"1,5\",,,,,,,,\n",
                                                "FilmLevels.csv");
             ASSERT_EQ(t.dataArray.size(), 1u);
             EXPECT_FLOAT_EQ(t.dataArray[0].Difficulty(), 0.0f);
             EXPECT_EQ(t.dataArray[0].Coloringadapted(), 2);
         },
         "FilmLevels.csv line 2, column 12 (difficulty): \"1,5\" is not a number; taken as 0"},
        {"ChallengeTimeNotFinite",
         [] {
             const auto t = FilmChallengeLevels::FromCsv(
                 HeaderOf<FilmChallengeLevels>() + "\n\nf1,o,,,,,,,,,,,,,inf,Show_win,,\n", "FilmChallengeLevels.csv");
             ASSERT_EQ(t.dataArray.size(), 1u);
             EXPECT_FLOAT_EQ(t.dataArray[0].Timeforaction(), 0.0f);
             EXPECT_EQ(t.dataArray[0].Timedaction(), "Show_win");
         },
         "FilmChallengeLevels.csv line 3, column 15 (timeforaction): \"inf\" is not a number; taken as 0"},
        {"FilmAudienceUnknown",
         [] {
             // An audience outside the fixed list reads as empty text, while the titles on the
             // same row are kept.
             const auto t = Films::FromCsv(HeaderOf<Films>() + "\nf1,,,,Jaws,Tiburón,,Adulto,\n", "Films.csv");
             ASSERT_EQ(t.dataArray.size(), 1u);
             EXPECT_EQ(t.dataArray[0].Childmode(), "");
             EXPECT_EQ(t.dataArray[0].Es(), "Tiburón");
         },
         "Films.csv line 2, column 8 (childmode): \"Adulto\" is not one of Child, Adult, All; taken as absent"},
        {"TableSavedInWindows1252",
         [] {
             // The accented byte alone is not valid UTF-8, and the whole text is read again as
             // Windows-1252. The second row holds curly quotes, the euro sign and a byte to which
             // that code page gives no character.
             const auto t = Films::FromCsv(
                 HeaderOf<Films>() + "\nf1,,,,Jaws,Tibur\xF3n,,All,\nf2,,,,Up,\x93Up\x94 \x80 \x81,,All,\n", "Films.csv");
             ASSERT_EQ(t.dataArray.size(), 2u);
             EXPECT_EQ(t.dataArray[0].Es(), "Tiburón");
             EXPECT_EQ(t.dataArray[1].Es(), "“Up” € \uFFFD") << "an undefined byte shows as a replacement";
             EXPECT_EQ(t.dataArray[0].En(), "Jaws");
         },
         "Films.csv is not UTF-8 text; it is read as Windows-1252"},
        {"OneBadByteInAUtf8Table",
         [] {
             // Here the other row is well-formed UTF-8, accent included, and just the cell with
             // the bad byte is lost. The literal is split after \xFF because a hex escape would
             // otherwise take in the digit 2 as well.
             const auto t =
                 Films::FromCsv(HeaderOf<Films>() + "\nf1,,,,Jaws,Tiburón,,All,\nf\xFF" "2,,,,Up,Up,,All,\n", "Films.csv");
             ASSERT_EQ(t.dataArray.size(), 2u);
             EXPECT_EQ(t.dataArray[0].Es(), "Tiburón");
             EXPECT_EQ(t.dataArray[1].Filmid(), "");
         },
         "Films.csv line 3, column 1 (filmid): \"f\\xFF2\" is not UTF-8 text; taken as absent"},
        {"ReportOfAMultiLineCellStaysOnOneLine",
         [] {
             // The line break sits inside quotes and so belongs to the cell. The report writes its
             // bytes as escapes, which keeps one remark on one log line.
             const auto t = FilmLevels::FromCsv(HeaderOf<FilmLevels>() + "\nf1,obj1,\"1\r\n2\",,,,,,,,,,,,,,,,,\n",
                                                "FilmLevels.csv");
             ASSERT_EQ(t.dataArray.size(), 1u);
             EXPECT_EQ(t.dataArray[0].Coloringadapted(), 0);
         },
         "FilmLevels.csv line 2, column 3 (coloringadapted): \"1\\x0D\\x0A2\" is not a whole number; taken as 0"},
        {"MinigameDifficultyNotWhole",
         [] {
             // Reading 2.5 as an integer would stop at the point with 2. The unread rest makes the
             // cell invalid, so it becomes 0 and is not cut down to 2.
             const auto t = MiniGamesActions::FromCsv(
                 HeaderOf<MiniGamesActions>() + "\nMinigameX,Game01_Gif,2.5,RANDOM,,,,,,,\n", "MiniGamesActions.csv");
             ASSERT_EQ(t.dataArray.size(), 1u);
             EXPECT_EQ(t.dataArray[0].Difficulty(), 0);
             EXPECT_EQ(t.dataArray[0].Film1(), "RANDOM");
         },
         "MiniGamesActions.csv line 2, column 3 (difficulty): \"2.5\" is not a whole number; taken as 0"},
        {"IntOutOfRange",
         [] {
             // Too large for a 32-bit int, whose limit is 2147483647. The value is not clamped to
             // that limit but refused like a word.
             const auto t = FilmLevels::FromCsv(HeaderOf<FilmLevels>() + "\nf1,obj1,99999999999,,,,,,,,,,,,,,,,,\n",
                                                "FilmLevels.csv");
             ASSERT_EQ(t.dataArray.size(), 1u);
             EXPECT_EQ(t.dataArray[0].Coloringadapted(), 0);
         },
         "FilmLevels.csv line 2, column 3 (coloringadapted): \"99999999999\" is not a whole number; taken as 0"},
    };
    for (const BadCell& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        // An ASSERT that fails inside the lambda leaves only the lambda, so the log is still
        // compared afterwards.
        c.load();
        // Compares the whole log, so a second remark about the same cell fails the case as surely
        // as a missing one.
        EXPECT_EQ(Lines(), std::vector<std::string>{c.expectedLine});
    }
}

TEST_F(ContentTest, NumbersMayCarrySpacesAndEmptyCellsAreZero) {
    // The spaces around 3 are dropped because the column holds numbers; the one before "o" stays
    // because that column holds text. The second row shows that an empty number cell is 0 without
    // a remark.
    const auto t = FilmLevels::FromCsv(
        HeaderOf<FilmLevels>() + "\nf, o, 3 ,,,,,,,,,-0.25,,,,,,,,\nf,o,,,,,,,,,,,,,,,,,,\n", "FilmLevels.csv");
    ASSERT_EQ(t.dataArray.size(), 2u);
    EXPECT_EQ(t.dataArray[0].Coloringadapted(), 3);
    EXPECT_EQ(t.dataArray[0].Objectimageid(), " o") << "text keeps its spaces";
    EXPECT_FLOAT_EQ(t.dataArray[0].Difficulty(), -0.25f);
    EXPECT_EQ(t.dataArray[1].Coloringadapted(), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ContentTest, DecimalsReadAsTheFloatNearestToThem) {
    // Every decimal a table may hold reads as the float that std::from_chars gives, to the last
    // bit: short plain decimals, long ones, exponents, signs, and forms that are not numbers.
    std::vector<std::string> values = {"0",   "-0",   "0.1",      "2.25",      "9999999",    "99999999",
                                       "16777217", "0.0000001", "123456.7", "1.17549435e-38", "1e3",
                                       "-7.5", "007.50", "3.4028236e38", "1.", ".5",      "-.5",
                                       "1.2.3", "-",   "+1",       "0x10",      "nan",        "1,5"};
    // A fixed seed gives the same 20000 values on each run, so a failure can be repeated. Unsigned
    // arithmetic wraps at 32 bits by definition, and the generator relies on that.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // The first round gives 87628868. Its top three bits are 0, so one digit is kept; no point
        // or sign is added, and the value is "8".
        seed = seed * 1664525u + 1013904223u;
        const int digits = 1 + static_cast<int>(seed >> 29);  // 1 to 8
        std::string value = std::to_string(seed % 100000000u).substr(0, static_cast<std::size_t>(digits));
        // Ranges from 0 to the length. A point at 2 turns "12345" into "12.345", while 0 and the
        // full length leave a whole number.
        const std::size_t point = (seed >> 8) % (value.size() + 1);
        if (point > 0 && point < value.size()) value.insert(point, ".");
        if (seed & 0x80) value.insert(0, "-");
        values.push_back(value);
    }
    std::string text = "n\n";
    // Quoted so that "1,5" stays in one cell and each value fills exactly one row.
    for (const auto& value : values) text += "\"" + value + "\"\n";
    ContentCsv csv(text, "numbers");
    const std::string_view names[] = {"n"};
    ASSERT_TRUE(csv.ReadHeader(names));
    for (const auto& value : values) {
        ASSERT_TRUE(csv.NextRow());
        float expected = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), expected);
        // The rule the loader has to match: the text parses, is used up to its end and is finite.
        // "1.2.3" stops after 1.2, "0x10" stops after 0, "+1" is refused outright, and "nan"
        // parses but is not finite.
        const bool number = error == std::errc{} && end == value.data() + value.size() && std::isfinite(expected);
        const float read = csv.Float(0);
        // Bits are compared so that "-0" has to come back as negative zero, and "16777217" as
        // exactly the float it rounds to, 16777216.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(number ? expected : 0.0F))
            << value;
    }
}

// ---- Rows of the wrong shape ----

TEST_F(ContentTest, ShortLongAndBrokenRowsAreReportedAndTheRestLoads) {
    const std::string text =
        "key,es,en\n"
        "a,uno\n"              // short: `en` is absent and reads as `es`
        "b,dos,two,,\n"        // empty cells past the end: nothing to say
        "c,tres,three,more\n"  // a value past the end
        "d,cuatro,four\n"
        "e,\"never closed,five\nf,seis,six\n";
    const Translation t = Translation::FromCsv(text, "Translation.csv");
    // Rows a to d remain. The quote opened on row e never closes and takes row f in with it, so
    // both are lost, but what was read before them is kept.
    ASSERT_EQ(t.dataArray.size(), 4u);
    EXPECT_EQ(t.dataArray[0].Key(), "a");
    EXPECT_EQ(t.dataArray[0].En(), "uno");
    EXPECT_EQ(t.dataArray[1].En(), "two");
    EXPECT_EQ(t.dataArray[2].En(), "three");
    EXPECT_EQ(t.dataArray[3].Es(), "cuatro");
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "Translation.csv line 2, column 3: the row ends after 2 of 3 cells; the rest are taken as absent",
                  "Translation.csv line 4, column 4: \"more\" is past the last column; ignored",
                  "Translation.csv line 6, column 2: a quoted cell is never closed; the rows from here on are "
                  "dropped",
              }));
}

// ---- A table as a spreadsheet exports it ----

TEST_F(ContentTest, ASpreadsheetExportLoadsWithItsAccentsQuotesAndLineBreaks) {
    TempAssets assets;
    // Mixes what a spreadsheet may write: a leading byte-order mark, CRLF line ends, commas and a
    // line break inside quoted cells, and quotes written double.
    assets.Write(
        "Films",
        "\xEF\xBB\xBF" + HeaderOf<Films>() +
            "\r\n"
            "ET,\"bici, luna\",scifi,family,E.T. the Extra-Terrestrial,\"E.T., el extraterrestre\",,All,film\r\n"
            "Up,,anim,,Up,\"Up: una aventura\r\nde altura\",,Child,film\r\n"
            "Quote,,drama,,\"The \"\"Quote\"\"\",La «cita» ¿Qué? Ñ,,Adult,film\r\n");
    const Films films = Films::LoadFromAssets(assets.root);
    // Three records over four lines: the quoted title of "Up" holds a line break that does not end
    // its row.
    ASSERT_EQ(films.dataArray.size(), 3u);
    EXPECT_TRUE(Lines().empty());
    const FilmsData& et = films.dataArray[0];
    EXPECT_EQ(et.Filmid(), "ET") << "the byte-order mark is not part of the first cell";
    EXPECT_EQ(et.Objects(), "bici, luna");
    // Text() gives a pointer that is null for a language it does not know, as the last checks here
    // show, so a caller with an unchecked ID has to test it first.
    EXPECT_EQ(*et.Text("Es"), "E.T., el extraterrestre");
    EXPECT_EQ(*et.Text("En"), "E.T. the Extra-Terrestrial");
    EXPECT_EQ(et.Showtype(), "film") << "no carriage return is left on the last cell";
    EXPECT_EQ(films.dataArray[1].Es(), "Up: una aventura\r\nde altura");
    EXPECT_EQ(films.dataArray[2].En(), "The \"Quote\"");
    EXPECT_EQ(films.dataArray[2].Es(), "La «cita» ¿Qué? Ñ");
    EXPECT_EQ(films.dataArray[2].Childmode(), "Adult");
    EXPECT_EQ(et.Text("Fr"), nullptr);
    EXPECT_EQ(et.Text("es"), nullptr) << "language IDs are the property names";
}

TEST_F(ContentTest, TranslationTextsAreReachableByLanguage) {
    const Translation t = Translation::FromCsv("key,es,en\nplay,Jugar,Play\n", "Translation.csv");
    ASSERT_EQ(t.dataArray.size(), 1u);
    EXPECT_EQ(*t.dataArray[0].Text("Es"), "Jugar");
    EXPECT_EQ(*t.dataArray[0].Text("En"), "Play");
    EXPECT_EQ(t.dataArray[0].Text("De"), nullptr);
}

TEST_F(ContentTest, AnAbsentTextReadsAsTheOtherLanguagesAndAnEmptyOneStaysEmpty) {
    struct Case {
        const char* row;
        const char* es;
        const char* en;
    };
    // The cases part an absent text from an empty one. An empty cell is a text and stays empty,
    // but a cell the row never reached, or one that is not UTF-8, takes the other language's text.
    // When both are absent, as in "none", both read as empty.
    const Case cases[] = {
        {"play,Jugar,Play", "Jugar", "Play"},
        {"blank,,Blank", "", "Blank"},             // an empty cell is a text
        {"short,Hola", "Hola", "Hola"},            // the row ends before the English text
        {"bad,\xff,Héllo", "Héllo", "Héllo"},    // the Spanish cell is not UTF-8 (the rest is)
        {"none", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const Translation t = Translation::FromCsv(std::string("key,es,en\n") + c.row + "\n", "Translation.csv");
        ASSERT_EQ(t.dataArray.size(), 1u);
        EXPECT_EQ(t.dataArray[0].Es(), c.es);
        EXPECT_EQ(t.dataArray[0].En(), c.en);
    }
    // A film row that ends after its English title.
    const Films films = Films::FromCsv(HeaderOf<Films>() + "\njaws,jaws_fin,THRILLER,SEA,Jaws\n", "Films.csv");
    ASSERT_EQ(films.dataArray.size(), 1u);
    // The fallback works the other way round too: in Films the English title comes first, so a row
    // cut short lacks the Spanish one.
    EXPECT_EQ(films.dataArray[0].Es(), "Jaws");
}

// ---- Rows outlive their table ----

TEST_F(ContentTest, RowsCopiedOutOfATableStayWholeWhenTheTableIsReplaced) {
    // Plain cells, a cell put together from a doubled quote, and a whole text in Windows-1252 (its
    // cells are read from its UTF-8 form): a copied row keeps all of them after its table is gone
    // (the sanitizer build catches a text still pointing into the freed table).
    struct Case {
        std::string text;
        const char* es;
        const char* en;
    };
    const Case cases[] = {
        {"key,es,en\nplay,Jugar,Play\n", "Jugar", "Play"},
        {"key,es,en\r\nplay,\"Di \"\"hola\"\"\",\"Say, \"\"hi\"\"\"\r\n", "Di \"hola\"", "Say, \"hi\""},
        {"key,es,en\nplay,Canci\xF3n \xBFs\xED?,Song\n", "Canción ¿sí?", "Song"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Held by pointer so that the table can be destroyed in the middle of the test while the
        // copies live on.
        auto table = std::make_unique<Translation>(Translation::FromCsv(c.text, "Translation.csv"));
        ASSERT_EQ(table->dataArray.size(), 1u);
        const TranslationData copied = table->dataArray[0];
        // Copy construction above and copy assignment here are separate operations, and each has
        // to leave the new row with texts of its own.
        TranslationData assigned;
        assigned = table->dataArray[0];
        ContentText key = table->dataArray[0].Key();
        const Translation copiedTable = *table;
        // A moved table keeps its rows' texts, and so does a table whose rows moved as it grew.
        auto moved = std::make_unique<Translation>(std::move(*table));
        // Asks for more than the current capacity, 1 becoming 10 for example, which forces the
        // vector to allocate anew and move its rows.
        moved->dataArray.reserve(moved->dataArray.capacity() * 2 + 8);
        EXPECT_EQ(moved->dataArray[0].Es(), c.es);
        EXPECT_EQ(moved->dataArray[0].En(), c.en);
        // Both the emptied source and the table moved out of it are freed here. What is read from
        // now on comes from the copies alone.
        table.reset();
        moved.reset();
        const TranslationData* kept[] = {&copied, &assigned, &copiedTable.dataArray[0]};
        for (const TranslationData* row : kept) {
            EXPECT_EQ(row->Key(), "play");
            EXPECT_EQ(row->Es(), c.es);
            EXPECT_EQ(row->En(), c.en);
        }
        EXPECT_EQ(key, "play");
        key = std::string("set") + "ting";  // a text set by the game owns its bytes too
        EXPECT_EQ(key, "setting");
    }
}

// ---- Lookups ----

FilmLevels LevelTable() {
    // Five rows, levels 1 to 5, shared by the lookup tests. "egg" appears in rows 1 and 3, the
    // "Title" marker is row 4, and the last row has no object ID.
    return FilmLevels::FromCsv(HeaderOf<FilmLevels>() +
                                   "\nalien,egg,3,,,,,,,,,,,,,,,,,\n"
                                   "jaws,fin,0,,,,,,,,,,,,,,,,,\n"
                                   "up,egg,0,,,,,,,,,,,,,,,,,\n"
                                   "Title,title,0,,,,,,,,,,,,,,,,,\n"
                                   "bonus,,0,,,,,,,,,,,,,,,,,\n",
                               "FilmLevels.csv");
}

TEST_F(ContentTest, LevelsAreOneBasedAndOutsideTheTableGiveNoneWithTheError) {
    const FilmLevels levels = LevelTable();
    ASSERT_NE(levels.GetLevelData(1), nullptr);
    EXPECT_EQ(levels.GetLevelData(1)->Filmid(), "alien");
    // The marker row does not limit this lookup: level 5 lies after "Title" and is still returned.
    EXPECT_EQ(levels.GetLevelData(5)->Filmid(), "bonus");
    EXPECT_TRUE(Lines().empty());
    const std::string error = "We couldn't get this level, ¿are you at the end of the game?";
    // The values just outside the valid range of 1 to 5, and a negative one. Each gives null and
    // exactly one error line.
    for (int level : {0, -1, 6}) {
        Log().Clear();
        EXPECT_EQ(levels.GetLevelData(level), nullptr) << level;
        EXPECT_EQ(Lines(), std::vector<std::string>{error}) << level;
    }
    Log().Clear();
    EXPECT_EQ(FilmLevels{}.GetLevelData(1), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{error});
}

TEST_F(ContentTest, PlayableLevelsEndAtTheTitleRow) {
    // The marker row is part of the count: three films and "Title" make 4. Without a marker the
    // whole table counts, which gives 5.
    EXPECT_EQ(LevelTable().CountPlayableLevels(), 4);
    FilmLevels noTitle = LevelTable();
    noTitle.dataArray[3].SetFilmid("title");  // the marker is case-sensitive
    EXPECT_EQ(noTitle.CountPlayableLevels(), 5);
    EXPECT_EQ(FilmLevels{}.CountPlayableLevels(), 0);
}

TEST_F(ContentTest, ObjectLookupsTakeTheLastMatchAndFallBackToConvertedChallengeRows) {
    const FilmLevels levels = LevelTable();
    ASSERT_NE(levels.FindByObjectID("egg"), nullptr);
    // Rows 1 and 3 share this object, and the later one wins. Reordering the table would therefore
    // change the result.
    EXPECT_EQ(levels.FindByObjectID("egg")->Filmid(), "up");
    EXPECT_EQ(levels.FindByObjectID("Egg"), nullptr);
    EXPECT_EQ(levels.FindByObjectID(""), nullptr) << "rows with no object are never found";
    EXPECT_EQ(FilmLevels{}.FindByObjectID("egg"), nullptr);

    const FilmChallengeLevels challenges = FilmChallengeLevels::FromCsv(
        HeaderOf<FilmChallengeLevels>() +
            "\nshark,tooth,Text,desc,url,a,b,c,1.5,2.5,Show_win,f1,f2,f3,4,Show_rate,monster,animal\n"
            "later,tooth,,,,,,,,,,,,,,,,\n",
        "FilmChallengeLevels.csv");
    // Returns an optional value and not a pointer into the table, since the level row is made by
    // converting the challenge row. A duplicate is settled as above: "later" beats "shark".
    const auto converted = challenges.FindConvertedByObjectID("tooth");
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(converted->Filmid(), "later");
    EXPECT_EQ(challenges.FindConvertedByObjectID("egg"), std::nullopt);
    EXPECT_EQ(challenges.FindConvertedByObjectID(""), std::nullopt);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ContentTest, AChallengeRowConvertsEveryFieldByName) {
    // Nearly each field gets a value of its own, so two fields crossed in the conversion show up
    // as a wrong text or number.
    FilmChallengeLevelsData row;
    row.filmid = "shark";
    row.objectimageid = "tooth";
    row.imagestatus = "Text";
    row.objectdesc = "desc";
    row.objectimageurl = "url";
    row.film2 = "a";
    row.film3 = "b";
    row.film4 = "c";
    row.difficulty = 1.5f;
    row.difficultydata = 2.5f;
    row.actionwin = "Show_win";
    row.actionfail = "f1";
    row.actionfail2 = "f2";
    row.actionfail3 = "f3";
    row.timeforaction = 4;
    row.timedaction = "Show_rate";
    row.challenge1 = "monster";
    row.challenge2 = "animal";
    const FilmLevelsData level = FilmLevelsData::FromChallengeRow(row);
    EXPECT_EQ(level.Filmid(), "shark");
    EXPECT_EQ(level.Objectimageid(), "tooth");
    EXPECT_EQ(level.Imagestatus(), "Text");
    EXPECT_EQ(level.Objectdesc(), "desc");
    EXPECT_EQ(level.Objectimageurl(), "url");
    // Joining the three also checks their order: film2 and film3 swapped would give "bac".
    EXPECT_EQ(level.Film2() + level.Film3() + level.Film4(), "abc");
    EXPECT_FLOAT_EQ(level.Difficulty(), 1.5f);
    EXPECT_FLOAT_EQ(level.Difficultydata(), 2.5f);
    EXPECT_EQ(level.Actionwin(), "Show_win");
    EXPECT_EQ(level.Actionfail() + level.Actionfail2() + level.Actionfail3(), "f1f2f3");
    EXPECT_FLOAT_EQ(level.Timeforaction(), 4.0f);
    EXPECT_EQ(level.Timedaction(), "Show_rate");
    EXPECT_EQ(level.Challenge1(), "monster");
    EXPECT_EQ(level.Challenge2(), "animal");
    // The level row has 20 columns and the challenge row 18. These two have no counterpart to copy
    // from and keep their defaults.
    EXPECT_EQ(level.Coloringadapted(), 0);
    EXPECT_EQ(level.Actioninit(), "");
}

TEST_F(ContentTest, FilmLookupsTakeTheLaterOfTwoRowsAndStayInsideTheTable) {
    const Films films = Films::FromCsv(HeaderOf<Films>() +
                                           "\njaws,,,,Jaws,Tiburón,,All,\n"
                                           ",,,,Nameless,Sin nombre,,,\n"
                                           "jaws,,,,Jaws 2,Tiburón 2,,Adult,\n",
                                       "Films.csv");
    FilmLevelsData level;
    level.SetFilmid("jaws");
    ASSERT_NE(films.FindFilmByFilmLevelsData(level), nullptr);
    // Two rows share the ID "jaws", and the one further down is returned. The row serves here only
    // to carry the film ID.
    EXPECT_EQ(films.FindFilmByFilmLevelsData(level)->En(), "Jaws 2");
    level.SetFilmid("");
    EXPECT_EQ(films.FindFilmByFilmLevelsData(level), nullptr) << "rows with no film ID are skipped";
    level.SetFilmid("Jaws");
    // The film ID is matched with its case, so "Jaws" does not find "jaws".
    EXPECT_EQ(films.FindFilmByFilmLevelsData(level), nullptr);
    EXPECT_EQ(Films{}.FindFilmByFilmLevelsData(level), nullptr);

    ASSERT_NE(films.GetFilmData(0), nullptr);
    // Film rows are numbered from 0, unlike levels, which start at 1. With three rows, 2 is the
    // last valid index.
    EXPECT_EQ(films.GetFilmData(0)->En(), "Jaws");
    EXPECT_EQ(films.GetFilmData(2)->En(), "Jaws 2");
    EXPECT_EQ(films.GetFilmData(3), nullptr);
    EXPECT_EQ(films.GetFilmData(-1), nullptr);
    EXPECT_EQ(Films{}.GetFilmData(0), nullptr);
}

TEST_F(ContentTest, MinigameLookupsTakeTheFirstOfTwoRowsAndItsEightSlots) {
    const MiniGamesActions games =
        MiniGamesActions::FromCsv(HeaderOf<MiniGamesActions>() +
                                      "\n,Game03_Pixel,1,x,,,,,,,\n"
                                      "MinigameGifRamdom,Game01_Gif,1,o1,o2,o3,o4,o5,o6,o7,o8\n"
                                      "MinigameGifRamdom,Game02_4Obj,2,,,,,,,,\n",
                                  "MiniGamesActions.csv");
    const MiniGamesActionsData* game = games.FindMiniGameByID("MinigameGifRamdom");
    ASSERT_NE(game, nullptr);
    // The first of two equal IDs wins here, the opposite of the level and film lookups, where the
    // last one does.
    EXPECT_EQ(game->Minigame(), "Game01_Gif");
    EXPECT_EQ(games.FindMiniGameByID(""), nullptr) << "rows with no action ID are never found";
    // IDs are compared letter for letter: the spelling in the table is the one that works, and a
    // near miss finds nothing.
    EXPECT_EQ(games.FindMiniGameByID("MinigameGifRandom"), nullptr);
    EXPECT_EQ(MiniGamesActions{}.FindMiniGameByID("MinigameGifRamdom"), nullptr);

    // This is the number of slots and not the last index: 0 to 7 are valid, and 8 already gives
    // null.
    EXPECT_EQ(MiniGamesActionsData::MaxDataIndex(), 8);
    for (int index = 0; index < MiniGamesActionsData::MaxDataIndex(); ++index) {
        ASSERT_NE(game->GetDataByIndex(index), nullptr) << index;
        // Slot texts are numbered from 1 and indexes from 0, so index 0 must give "o1" and index 7
        // "o8".
        EXPECT_EQ(*game->GetDataByIndex(index), "o" + std::to_string(index + 1));
    }
    EXPECT_EQ(game->GetDataByIndex(8), nullptr);
    EXPECT_EQ(game->GetDataByIndex(-1), nullptr);
}

}  // namespace
