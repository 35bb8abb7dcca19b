// Loading the five content tables (10,000 rows each) beside reading the same bytes from disk,
// which is the floor: the ratio of the two is the cost of parsing and checking the cells.
// The lookups are timed on the loaded tables, each for an ID near the far end of its scan.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/content/FilmChallengeLevels.h"
#include "game/content/FilmLevels.h"
#include "game/content/Films.h"
#include "game/content/MiniGamesActions.h"
#include "game/content/Translation.h"

namespace {

namespace fs = std::filesystem;
// Rows written to each table; the lookups take their numbers and the last minigame's ID from it,
// so they follow when it changes.
constexpr int Rows = 10000;

// The header line of a table, built from the columns its holder declares: columns a and b give
// "a,b" and a line break. The rows written below are plain literals, so their cells must be kept
// in the same order as those columns by hand.
template <class Holder>
std::string Header() {
    std::string header;
    for (const auto& column : Holder::Columns()) {
        if (!header.empty()) header += ',';
        header += column.name;
    }
    return header + "\r\n";
}

/// A temporary assets folder with the five tables, written once for every benchmark of the run.
class Tables {
public:
    Tables() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string of its own.
        std::string pattern = (fs::temp_directory_path() / "vf-content-bench-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::create_directories(root_ / "tables");
        // Each row names the next one's film, so row 0 is film0 with film1 further on. The quoted
        // cell contains a comma, which makes the parser handle quoting on every row.
        Write<FilmLevels>([](int i) {
            const std::string n = std::to_string(i);
            return "film" + n + ",obj" + n + ",3,Picture,\"a thing, described\",monster,animal,http://x/" + n +
                   ",film" + std::to_string(i + 1) + ",RANDOM_FILM,,1.5,2.25,,Show_win,,,,3.5,Show_rate";
        });
        Write<FilmChallengeLevels>([](int i) {
            const std::string n = std::to_string(i);
            return "film" + n + ",cobj" + n + ",Picture,desc,url,film1,film2,RANDOM_FILM,4,5,Show_win,,,,0,,tag,tag2";
        });
        // The second title is quoted for its comma and has accented letters and angle quotes, so
        // cells with multi-byte UTF-8 are part of what is timed.
        Write<Films>([](int i) {
            const std::string n = std::to_string(i);
            return "film" + n + ",,drama,thriller,Film number " + n + ",\"Película número " + n +
                   ", la de «siempre»\",,All,film";
        });
        Write<MiniGamesActions>(
            [](int i) { return "Minigame" + std::to_string(i) + ",Game02_4Obj,1,RANDOM,obj1,obj2,obj3,,,,"; });
        Write<Translation>([](int i) {
            const std::string n = std::to_string(i);
            return "key" + n + ",\"Texto en español, con acentos: ¿qué tal? " + n + "\",\"Text in English " + n + "\"";
        });
        // Set while the tables are made, which every benchmark here does before its first load, so
        // it already holds for all the loading.
        engine::Log::SetEcho(false);
    }
    ~Tables() {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    const fs::path& Root() const { return root_; }
    std::int64_t Bytes() const { return bytes_; }
    fs::path File(std::string_view table) const { return root_ / "tables" / (std::string(table) + ".csv"); }

private:
    // Writes a byte order mark, the header and the rows as one string. Binary mode keeps the line
    // breaks as they are, so the size added to the total is the size meant for the file. The
    // stream is a temporary, closed at the end of its statement, so the file is flushed before
    // anything reads it.
    template <class Holder, class MakeRow>
    void Write(MakeRow makeRow) {
        std::string text = "\xEF\xBB\xBF" + Header<Holder>();
        for (int i = 0; i < Rows; ++i) text += makeRow(i) + "\r\n";
        std::ofstream(File(Holder::TableName), std::ios::binary) << text;
        bytes_ += static_cast<std::int64_t>(text.size());
    }

    fs::path root_;
    // Sum of the five files' sizes, marks and headers included; the rates of both loading
    // benchmarks are based on it.
    std::int64_t bytes_ = 0;
};

// Built on the first call and shared from then on. Each benchmark calls it before its timed loop,
// so writing the files is never measured; the folder is removed when the static is destroyed at
// exit.
const Tables& SharedTables() {
    static const Tables tables;
    return tables;
}

// Reads the five files that LoadFiveTables loads, but parses nothing. Both report bytes as
// iterations times the same total, so their rates can be compared directly.
void ReadBytesFloor(benchmark::State& state) {
    const Tables& tables = SharedTables();
    for (auto _ : state) {
        for (auto name : {FilmLevels::TableName, FilmChallengeLevels::TableName, Films::TableName,
                          MiniGamesActions::TableName, Translation::TableName}) {
            benchmark::DoNotOptimize(ContentCsv::ReadFile(tables.File(name)));
        }
    }
    state.SetBytesProcessed(state.iterations() * tables.Bytes());
}
BENCHMARK(ReadBytesFloor)->Unit(benchmark::kMillisecond);

// Each iteration loads all five tables from their files again, so reading is included in the time
// and the floor has to be set against it to see the cost of parsing.
void LoadFiveTables(benchmark::State& state) {
    const Tables& tables = SharedTables();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FilmLevels::LoadFromAssets(tables.Root()));
        benchmark::DoNotOptimize(FilmChallengeLevels::LoadFromAssets(tables.Root()));
        benchmark::DoNotOptimize(Films::LoadFromAssets(tables.Root()));
        benchmark::DoNotOptimize(MiniGamesActions::LoadFromAssets(tables.Root()));
        benchmark::DoNotOptimize(Translation::LoadFromAssets(tables.Root()));
    }
    state.SetBytesProcessed(state.iterations() * tables.Bytes());
}
BENCHMARK(LoadFiveTables)->Unit(benchmark::kMillisecond);

/// One of each lookup the game manager makes, for IDs that make every scan run its full length.
void Lookups(benchmark::State& state) {
    // The four tables are loaded once, ahead of the loop, so only the searches are timed.
    const Tables& tables = SharedTables();
    const FilmLevels levels = FilmLevels::LoadFromAssets(tables.Root());
    const FilmChallengeLevels challenges = FilmChallengeLevels::LoadFromAssets(tables.Root());
    const Films films = Films::LoadFromAssets(tables.Root());
    const MiniGamesActions games = MiniGamesActions::LoadFromAssets(tables.Root());
    FilmLevelsData level;
    level.SetFilmid("film0");
    // The film and object IDs searched for are those of row 0, while this is the minigame of the
    // last row: Minigame9999 for 10000 rows.
    const std::string lastGame = "Minigame" + std::to_string(Rows - 1);
    for (auto _ : state) {
        // Wrapping each result in DoNotOptimize keeps the compiler from dropping a lookup whose
        // answer is not used.
        benchmark::DoNotOptimize(levels.GetLevelData(Rows / 2));
        benchmark::DoNotOptimize(levels.FindByObjectID("obj0"));
        benchmark::DoNotOptimize(challenges.FindConvertedByObjectID("cobj0"));
        benchmark::DoNotOptimize(films.FindFilmByFilmLevelsData(level));
        benchmark::DoNotOptimize(films.GetFilmData(Rows / 2));
        benchmark::DoNotOptimize(games.FindMiniGameByID(lastGame));
    }
}
BENCHMARK(Lookups)->Unit(benchmark::kMicrosecond);

}  // namespace
