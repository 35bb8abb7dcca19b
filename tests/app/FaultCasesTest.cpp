/*
 * Starts the headless game in process on a save, a table or a remote address that was spoiled
 * first, then checks how the run ended and what it left on disk. A test prepares `folder_`, takes
 * its options from `Autoplay`, and hands them to `Play`, which drives frames until the game stops
 * and collects an `Outcome`. `StoredAfter` then opens the save anew, so it belongs after `Play`,
 * when the game has been destroyed. The folder is shared by all runs within a test, so a later run
 * goes on from the save an earlier one left unless the test clears or rewrites it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/ui/SaveNotices.h"
#include "tests/app/HeadlessGameFolder.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path BuiltAssets = VF_BINARY_DIR "/assets";

/// What one headless run printed and logged, and what its saved game holds afterwards.
struct Outcome {
    // Stays -1 when `Start` returns false, which tells a game that never started from one that
    // ended with an error (1).
    int code = -1;
    std::string out;
    std::shared_ptr<engine::CaptureSink> log;
    // A set, so comparing it shows which notices were told, not how many times.
    std::set<std::string> notices;
    bool Logged(const std::string& text) const { return log->Contains(text); }
};

/// The headless game started on a fault: each case spoils the save, the content or the remote
/// file, and the game must start, say what it should, end on its own and lose nothing it had.
class FaultCasesTest : public ::testing::Test, protected testing_support::HeadlessGameFolder {
protected:
    /// A saved game holding `values` (as the game stores them), made before the run.
    void StoreBefore(const std::function<void(engine::PreferenceStore&)>& values) {
        // The store is released on return, so the game does not find it still open on the same
        // folder.
        auto store = engine::SqlitePreferenceStore::ForDataDir(folder_ / "data");
        values(*store);
    }
    /// The saved game as the next launch would read it.
    std::unique_ptr<engine::SqlitePreferenceStore> StoredAfter() {
        return engine::SqlitePreferenceStore::ForDataDir(folder_ / "data");
    }
    /// An assets folder like the built one whose table `name` holds `text` instead.
    fs::path AssetsWithTable(const std::string& name, const std::string& text) {
        // Needs a folder without `assets` contents: linking and copying both throw when the target
        // exists, so a test that calls this twice must remove the folder in between.
        const fs::path assets = folder_ / "assets";
        fs::create_directories(assets / "tables");
        for (const auto& entry : fs::directory_iterator(BuiltAssets)) {
            // Linking spares copying the large rest, but the tables must be real copies: writing
            // through a link would change the built assets for every other test.
            if (entry.path().filename() != "tables") fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(BuiltAssets / "tables"))
            fs::copy_file(entry.path(), assets / "tables" / entry.path().filename());
        // Binary mode keeps bytes such as "\r\n" as given, and the temporary stream closes at the
        // end of the statement, so the table is complete before the game reads it.
        std::ofstream(assets / "tables" / name, std::ios::binary | std::ios::trunc) << text;
        return assets;
    }
    // A file that is missing or cannot be opened reads as an empty string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    /// Runs the headless game with `options` to its own end.
    Outcome Play(app::AppOptions options, const std::function<void(app::App&)>& eachFrame = {}) {
        Outcome outcome;
        outcome.log = std::make_shared<engine::CaptureSink>();
        engine::Log::AddSink(outcome.log);
        testing::internal::CaptureStdout();
        {
            // The game lives in its own scope so that whatever it prints, logs or saves while
            // being destroyed still falls inside the capture and is on disk before the checks.
            app::App game(std::move(options), app::Script());
            if (game.Start()) {
                // There is no frame limit here: a game that never ends hangs the test. `eachFrame`
                // runs after each frame except the last, for which `RunFrame` returns false.
                while (game.RunFrame()) {
                    if (eachFrame) eachFrame(game);
                }
                outcome.code = game.Error().empty() ? 0 : 1;
            }
            // The texts are copied now because the components go away with the game at the end of
            // this scope.
            for (auto* notices : game.GetWorld().Scenes().FindComponents<SaveNotices>(true))
                outcome.notices.insert(notices->Told().begin(), notices->Told().end());
        }
        outcome.out = testing::internal::GetCapturedStdout();
        // Without this, a second run in the same test would also write into this run's log.
        engine::Log::RemoveSink(outcome.log);
        return outcome;
    }
    app::AppOptions Autoplay(int levels) {
        auto options = Options();
        options.screenshotDir.clear();
        options.autoplay = levels;
        return options;
    }
};

TEST_F(FaultCasesTest, StoredLevelsOutOfTheTableStartInItOrAtTheEndAndStayAsStored) {
    struct Case {
        int stored;
        const char* shows;  // a line of the autoplay
        int storedAfter;
    };
    const int max = std::numeric_limits<int>::max();
    // A level below the table starts at 1, and two levels played leave 3. A level past its end
    // plays nothing, so the stored number must come back unchanged, even the largest int, which
    // could not be raised by one.
    const Case cases[] = {
        {-3, "autoplay: level 1 ", 3},
        {std::numeric_limits<int>::min(), "autoplay: level 1 ", 3},
        {max, "autoplay: the game is finished at level 2147483647", max},
        {5000, "autoplay: the game is finished at level 5000", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        fs::remove_all(folder_ / "data");
        StoreBefore([&](engine::PreferenceStore& prefs) { prefs.SetInt("AL", c.stored); });
        const Outcome run = Play(Autoplay(2));
        EXPECT_EQ(run.code, 0);
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
        EXPECT_EQ(StoredAfter()->GetInt("AL"), c.storedAfter);
    }
}

TEST_F(FaultCasesTest, ContentThatCannotBePlayedShowsItsScreenAndEnds) {
    // Keeps the first line with its newline: for "a,b\n1,2\n" the newline is at 3, so four
    // characters remain.
    const std::string header = Read(BuiltAssets / "tables/FilmLevels.csv").substr(0, Read(BuiltAssets / "tables/FilmLevels.csv").find('\n') + 1);
    struct Case {
        const char* what;
        const char* table;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"an empty level table", "FilmLevels.csv", header, "the FilmLevels table has no levels"},
        {"an unreadable level table", "FilmLevels.csv", "\x89PNG\r\n\x1a\n", "the FilmLevels table has no levels"},
        {"an empty film table", "Films.csv", "filmid,objects,genre,subgenre,en,es,objetoporhacer,childmode,showtype\n",
         "the Films table has no films"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the links themselves, not the built folders they point to.
        fs::remove_all(folder_ / "assets");
        // Autoplay of 3 levels would move 7 to 10 if anything were played, so finding 7 afterwards
        // shows that nothing was.
        StoreBefore([](engine::PreferenceStore& prefs) { prefs.SetInt("AL", 7); });
        auto options = Autoplay(3);
        options.assetsDir = AssetsWithTable(c.table, c.text);
        const Outcome run = Play(options);
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.Logged(std::string("The game's content cannot be played (") + c.logged)) << c.logged;
        EXPECT_NE(run.out.find("autoplay: the content cannot be played"), std::string::npos) << run.out;
        EXPECT_EQ(StoredAfter()->GetInt("AL"), 7) << "the saved game is left as it was";
    }
}

TEST_F(FaultCasesTest, ALevelWithABadByteInItsFilmIsSteppedOver) {
    std::string levels = Read(BuiltAssets / "tables/FilmLevels.csv");
    // Level 2's film ID gets a byte that is not UTF-8; the rest of the file stays UTF-8.
    const std::size_t row2 = levels.find('\n', levels.find('\n') + 1) + 1;
    // The first newline ends the header and the second ends level 1's row, so the byte lands after
    // the first two characters of level 2's row.
    levels.insert(row2 + 2, "\xFF");
    auto options = Autoplay(3);
    options.assetsDir = AssetsWithTable("FilmLevels.csv", levels);
    const Outcome run = Play(options);
    EXPECT_EQ(run.code, 0);
    // Matched in two pieces, around the bad byte, so the test does not depend on how the log shows
    // it.
    EXPECT_TRUE(run.Logged("Level 2 cannot be played (its film \"li"));
    EXPECT_TRUE(run.Logged("\" is not in the Films table); it is stepped over"));
    EXPECT_NE(run.out.find("autoplay: level 1 "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("autoplay: level 2 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("autoplay: level 3 "), std::string::npos) << run.out;
    // Levels 1, 3 and 4 are played, so 5 is next; had the skipped level counted as one of the
    // three, this would be 4.
    EXPECT_EQ(StoredAfter()->GetInt("AL"), 5);
}

TEST_F(FaultCasesTest, ABlockingOrOutsideRemoteFileNeverHoldsTheGame) {
    const fs::path fifo = folder_ / "remote.fifo";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a game
    // that simply opened it would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string address;
        const char* logged;
    };
    const Case cases[] = {
        {fifo.string(), "not fetched: not a regular file"},
        {"../tables/Films.csv", "not fetched: the path must name a file inside the assets folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto options = Autoplay(2);
        options.remoteAddress = c.address;
        const Outcome run = Play(options);
        EXPECT_EQ(run.code, 0);
        EXPECT_TRUE(run.Logged(c.logged));
        // Counts levels rather than naming them, since the second case starts from the save the
        // first one left.
        EXPECT_NE(run.out.find("autoplay: played 2 levels"), std::string::npos) << run.out;
    }
}

TEST_F(FaultCasesTest, ADamagedSaveIsKeptAsideAndThePlayerIsToldOnce) {
    fs::create_directories(folder_ / "data");
    std::ofstream(folder_ / "data/prefs.db", std::ios::binary) << std::string(5000, 'x');
    const Outcome run = Play(Autoplay(2));
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.Logged("is unreadable"));
    EXPECT_EQ(run.notices, std::set<std::string>{"NOTICE_SAVE_DAMAGED"});
    EXPECT_EQ(Read(folder_ / "data/prefs.db.corrupt-1"), std::string(5000, 'x'));
    EXPECT_EQ(StoredAfter()->GetInt("AL"), 3) << "the new save keeps this session's progress";

    // Runs on the same folder, so it opens the replacement save and not the damaged one.
    const Outcome next = Play(Autoplay(1));
    EXPECT_TRUE(next.notices.empty()) << "told once, in the session that found it";
}

TEST_F(FaultCasesTest, ASaveOnAFullDiskKeepsEveryChangeUntilItCanBeWritten) {
    StoreBefore([](engine::PreferenceStore& prefs) { prefs.SetInt("AL", 4); });
    auto& vfs = testing_support::FailingVfs::Instance();
    auto options = Autoplay(6);
    options.saveFileLayer = testing_support::FailingVfs::Name;
    int framesFull = 0;
    const Outcome run = Play(options, [&](app::App& game) {
        // Level 4 plus six levels gives 10, so the disk is full while this reads 6 or 7 and levels
        // remain to be played after it is freed. The value must keep rising while nothing can be
        // written, or the disk would never be freed.
        const int level = game.GetWorld().Prefs().GetInt("AL");
        // Full from level 6 until two levels later, then space is freed.
        vfs.Full() = level >= 6 && level < 8;
        if (vfs.Full()) ++framesFull;
    });
    // The instance outlives this test, so a run that stopped early must not leave it full for the
    // next user.
    vfs.Full() = false;
    EXPECT_EQ(run.code, 0);
    // Proves the fault was really in force during the run.
    EXPECT_GT(framesFull, 0);
    EXPECT_EQ(run.notices, std::set<std::string>{"NOTICE_SAVE_NOT_WRITTEN"});
    EXPECT_EQ(run.log->Count("could not be written"), 1) << "logged once";
    EXPECT_EQ(StoredAfter()->GetInt("AL"), 10) << "nothing of the levels played on the full disk is lost";
}

TEST_F(FaultCasesTest, AReadOnlySaveIsPlayedFromAndThePlayerIsTold) {
    StoreBefore([](engine::PreferenceStore& prefs) {
        prefs.SetInt("AL", 5);
        prefs.SetFloat("Packageable coin", 250.0f);
    });
    const std::string before = Read(folder_ / "data/prefs.db");
    std::string why;
    if (!testing_support::MakeReadOnly(folder_ / "data", why)) GTEST_SKIP() << why;
    const Outcome run = Play(Autoplay(2));
    // Undone before the checks, so the folder does not stay read-only whatever they find.
    testing_support::UndoReadOnly(folder_ / "data");
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.Logged("can be read but not written")) << "the intact save is read";
    EXPECT_NE(run.out.find("autoplay: level 5 "), std::string::npos) << run.out;
    EXPECT_EQ(run.notices, std::set<std::string>{"NOTICE_SAVE_READ_ONLY"});
    // Two levels were played from 5, yet the file must match byte for byte.
    EXPECT_EQ(Read(folder_ / "data/prefs.db"), before) << "the save is not touched";
}

}  // namespace
