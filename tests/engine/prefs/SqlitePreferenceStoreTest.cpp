/*
 * Checks that the SQLite-backed preference store keeps values across restarts and copes with
 * damaged, locked, read-only and full storage. Tests write frames, close the store and open a new
 * one on the same folder, since a new store can know only what reached the file. EndFrame queues a
 * frame for the writer, Save waits for it, and closing the store writes what is still queued. A
 * second raw connection edits or locks the file behind the store's back, and the captured log
 * shows what was reported.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <set>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/engine/prefs/SaveFolder.h"
#include "tests/support/FailingVfs.h"
#include "tests/support/ReadOnlyFolder.h"

namespace {

using engine::LogLevel;
using engine::SqlitePreferenceStore;
using testing_support::SaveFolder;

// Takes the entries of exactly this level, in log order, so warnings do not add to a count of
// errors.
std::vector<std::string> PrefsLines(const engine::CaptureSink& log, LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries()) {
        if (entry.category == "prefs" && entry.level == level) lines.push_back(entry.message);
    }
    return lines;
}

/// Another connection to the save file, as a second copy of the game or an editing tool would hold.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    // Closing a null handle does nothing, so a failed open needs no check here. Closing also rolls
    // back a transaction left open, which releases its lock on the file.
    ~OtherConnection() { sqlite3_close(db_); }
    // ASSERT_EQ returns from this method only, so after a failed statement the calling test is
    // marked as failed but runs on.
    void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db_ = nullptr;
};

TEST(SqlitePreferenceStoreTest, ValuesAndTheirTypesSurviveCloseAndReopen) {
    SaveFolder folder;
    // Pasted into an SQL statement, this key would end the string and start a second command. It
    // must come back as plain text.
    const std::string awkwardKey = "x'); DROP TABLE prefs; --";
    // The length has to be given: the four bytes are a, zero, b and 0xff, and without it the
    // string would end after the a.
    const std::string binary("a\0b\xff", 4);
    {
        auto store = folder.Open();
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("coins", std::numeric_limits<int>::min());
        store->SetInt("AL", std::numeric_limits<int>::max());
        store->SetFloat("Packageable coin", 1234.5678f);
        store->SetFloat("tiny", -std::numeric_limits<float>::denorm_min());
        store->SetFloat("far", std::numeric_limits<float>::infinity());
        // SQLite turns a NaN bound as a double into NULL, so this value comes back only if the
        // store keeps it in another way.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("Packageable starSelect", "¡Película!");
        store->SetString(awkwardKey, binary);
        // An empty key with an empty value is a real entry and must not be taken for an absent
        // one.
        store->SetString("", "");
        store->SetInt("gone", 1);
        store->EndFrame();
        // The key went out with the frame before, so the removal itself has to travel to the file.
        store->DeleteKey("gone");
        store->EndFrame();
    }  // closing waits for the writer

    auto store = folder.Open();
    // Ten keys were written and one was deleted again.
    EXPECT_EQ(store->Size(), 9u);
    EXPECT_EQ(store->GetInt("coins"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("AL"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("Packageable coin"), 1234.5678f);
    EXPECT_EQ(store->GetFloat("tiny"), -std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("far"), std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString("Packageable starSelect"), "¡Película!");
    EXPECT_EQ(store->GetString(awkwardKey), binary);
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_FALSE(store->HasKey("gone"));
    // The type is kept: another type still reads as the default after a reopen.
    EXPECT_EQ(store->GetFloat("coins", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("AL", "none"), "none");
    EXPECT_EQ(store->GetInt("Packageable coin", -1), -1);
    EXPECT_TRUE(PrefsLines(folder.Log(), LogLevel::Error).empty());
}

TEST(SqlitePreferenceStoreTest, TheWorldSavesEveryFrameAndPauseAndQuitMakeItDurable) {
    SaveFolder folder;
    engine::HeadlessRuntime::Options options;
    options.dataDir = folder.Path();
    options.makePrefs = &SqlitePreferenceStore::ForDataDir;
    {
        engine::HeadlessRuntime game(options);
        game.GetWorld().Prefs().SetInt("AL", 3);
        game.Step();
        // No Step follows this write, so only the pause can carry it to the file.
        game.GetWorld().Prefs().SetInt("coins", 40);
        game.GetWorld().SetAppPaused(true);
        // Durable at once: a reader opened now, while the game runs, sees it.
        EXPECT_EQ(folder.Open()->GetInt("coins"), 40);
        // Again no Step follows, which leaves it to Shutdown to save the value.
        game.GetWorld().Prefs().SetString("Show_Tuto_GamePlay__0", "done");
        game.Shutdown();
    }
    engine::HeadlessRuntime again(options);
    EXPECT_EQ(again.GetWorld().Prefs().GetInt("AL"), 3);
    EXPECT_EQ(again.GetWorld().Prefs().GetInt("coins"), 40);
    EXPECT_EQ(again.GetWorld().Prefs().GetString("Show_Tuto_GamePlay__0"), "done");
}

TEST(SqlitePreferenceStoreTest, DeleteAllThenSetsInOneFrameReplaceTheWholeSave) {
    SaveFolder folder;
    {
        auto store = folder.Open();
        for (int i = 0; i < 50; ++i) store->SetInt("level " + std::to_string(i), i);
        // Puts the fifty rows in the file first, so the delete-all of the next frame has to clear
        // them there and not just in memory.
        store->Save();
        store->DeleteAll();
        store->SetInt("level 7", 70);
        store->SetString("fresh", "yes");
        store->Save();
    }
    auto store = folder.Open();
    EXPECT_EQ(store->Size(), 2u);
    EXPECT_EQ(store->GetInt("level 7"), 70);
    EXPECT_EQ(store->GetString("fresh"), "yes");
}

TEST(SqlitePreferenceStoreTest, FramesQueuedBehindTheWriterAllLand) {
    SaveFolder folder;
    constexpr int kFrames = 500;
    {
        auto store = folder.Open();
        // Ends 500 frames without waiting in between, so that they can pile up behind the writer.
        for (int frame = 1; frame <= kFrames; ++frame) {
            store->SetInt("counter", frame);
            store->SetString("frame " + std::to_string(frame % 7), std::to_string(frame));
            store->EndFrame();
        }
        store->Save();
        // Save returns once the queue has been written, so all 500 frames count as durable,
        // however the writer grouped them.
        EXPECT_EQ(store->DurableFrames(), static_cast<std::uint64_t>(kFrames));
        store->SetInt("counter", kFrames + 1);
        store->EndFrame();
    }  // closing without a save still writes the last frame
    auto store = folder.Open();
    EXPECT_EQ(store->GetInt("counter"), kFrames + 1);
    for (int slot = 0; slot < 7; ++slot) {
        // The last frame up to 500 whose remainder by 7 is this slot. For slot 3, (500 - 3) % 7 is
        // 0, which gives 500; for slot 4, 496 % 7 is 6, which gives 494, and 494 % 7 is 4. Frame
        // 501 wrote only the counter.
        const int last = kFrames - (kFrames - slot) % 7;
        EXPECT_EQ(store->GetString("frame " + std::to_string(slot)), std::to_string(last)) << slot;
    }
}

/// A saved game big enough to span many pages, so that damage in its middle hits real data.
std::string MakeSavedGame(const SaveFolder& folder) {
    {
        auto store = folder.Open();
        // 2000 values of 100 characters make about 200,000 bytes, which is some fifty pages of
        // 4096 bytes.
        for (int i = 0; i < 2000; ++i) store->SetString("key " + std::to_string(i), std::string(100, 'a' + i % 26));
        store->Save();
    }
    // Read only after the store is closed: while it is open, recent writes may still sit in
    // prefs.db-wal instead of prefs.db.
    return SaveFolder::Read(folder.File());
}

TEST(SqlitePreferenceStoreTest, AnUnreadableFileIsKeptAsideAndANewSaveStarts) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& good)> damage;
    };
    // Each function turns the bytes of a good file into a damaged one. An SQLite header takes 100
    // bytes, so a cut at 60 falls inside it and substr(0, 100) keeps it whole. With pages of 4096
    // bytes, the overwritten stretch from 4096 to 8191 is the second page.
    const Case cases[] = {
        {"not a database", [](const std::string&) { return std::string(5000, 'x'); }},
        {"cut inside the header", [](const std::string& good) { return good.substr(0, 60); }},
        {"cut in half", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"cut to one page", [](const std::string& good) { return good.substr(0, 4096); }},
        {"a page overwritten",
         [](const std::string& good) { return good.substr(0, 4096) + std::string(4096, 'Z') + good.substr(8192); }},
        {"garbage after the header",
         [](const std::string& good) { return good.substr(0, 100) + std::string(good.size() - 100, '\x5a'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFolder folder;
        const std::string bad = c.damage(MakeSavedGame(folder));
        SaveFolder::Write(folder.File(), bad);
        // Drops whatever building the save has logged, so the one error counted below comes from
        // opening the damaged file.
        folder.Log().Clear();

        auto store = folder.Open();
        const auto aside = folder.Path() / "prefs.db.corrupt-1";
        const auto errors = PrefsLines(folder.Log(), LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // The report has to fit on one line and name both the save and the place it was moved to.
        EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(folder.File().string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
        EXPECT_EQ(SaveFolder::Read(aside), bad) << "the damaged file is kept as it was";

        // The new save works and is sound on the next launch.
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Size(), 0u);
        store->SetInt("coins", 9);
        // Closing writes the coins. The next open must then find a sound file and log nothing at
        // all.
        store.reset();
        folder.Log().Clear();
        EXPECT_EQ(folder.Open()->GetInt("coins"), 9);
        EXPECT_TRUE(folder.Log().Entries().empty());
    }
}

TEST(SqlitePreferenceStoreTest, EachUnreadableFileIsKeptUnderANameOfItsOwn) {
    SaveFolder folder;
    const auto wal = folder.Path() / "prefs.db-wal";
    SaveFolder::Write(folder.File(), "first");
    // The log has to move aside with its file. Left in place, it would lie next to a new save it
    // does not belong to.
    SaveFolder::Write(wal, "first log");
    // Opening sets the damaged pair aside, and closing leaves a new prefs.db, which the next write
    // replaces with another unreadable one.
    folder.Open().reset();
    SaveFolder::Write(folder.File(), "second");
    folder.Open().reset();

    EXPECT_EQ(SaveFolder::Read(folder.Path() / "prefs.db.corrupt-1"), "first");
    EXPECT_EQ(SaveFolder::Read(folder.Path() / "prefs.db.corrupt-1-wal"), "first log");
    EXPECT_EQ(SaveFolder::Read(folder.Path() / "prefs.db.corrupt-2"), "second");
    EXPECT_EQ(PrefsLines(folder.Log(), LogLevel::Error).size(), 2u);
}

TEST(SqlitePreferenceStoreTest, RowsThatDoNotMatchTheirTypeAreSkipped) {
    SaveFolder folder;
    {
        auto store = folder.Open();
        store->SetInt("coins", 5);
        store->Save();
        // Opened after the save, when the table is sure to exist in the file.
        OtherConnection editor(folder.File());
        // The second column is the type and the third the value. The rows hold text under type 0,
        // the unknown type 7, a number larger than an int can hold (the limit is 2,147,483,647)
        // and text under type 1.
        editor.Exec(
            "INSERT INTO prefs VALUES ('text as int', 0, 'many'), ('unknown type', 7, 1), "
            "('too big', 0, 9999999999), ('int as float', 1, 'x')");
    }
    auto store = folder.Open();
    EXPECT_EQ(store->Size(), 1u);
    EXPECT_EQ(store->GetInt("coins"), 5);
    const auto warnings = PrefsLines(folder.Log(), LogLevel::Warning);
    // The four bad rows share one warning, and they do not keep the good row from loading.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("skipped 4 values"), std::string::npos) << warnings[0];
}

TEST(SqlitePreferenceStoreTest, AFileHeldByAnotherCopyIsLeftAloneAndTheSessionPlaysFromMemory) {
    SaveFolder folder;
    {
        auto store = folder.Open();
        store->SetInt("coins", 30);
    }
    {
        OtherConnection other(folder.File());
        // In write-ahead-log mode BEGIN EXCLUSIVE alone would still let others read. With
        // exclusive locking as well, the store cannot even load the file.
        other.Exec("PRAGMA locking_mode=EXCLUSIVE");
        other.Exec("BEGIN EXCLUSIVE");
        auto store = folder.Open();
        EXPECT_FALSE(store->IsPersistent());
        const auto errors = PrefsLines(folder.Log(), LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("could not be opened"), std::string::npos) << errors[0];
        // This goes to memory only: the session reads back 31 while the file keeps 30, as the last
        // check shows. A lock must not be taken for damage, so no copy is set aside either.
        store->SetInt("coins", 31);
        store->Save();
        EXPECT_EQ(store->GetInt("coins"), 31);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.db.corrupt-1"));
    EXPECT_EQ(folder.Open()->GetInt("coins"), 30);
}

TEST(SqlitePreferenceStoreTest, AFailedWriteIsLoggedOnceAndWrittenWithTheNextSave) {
    SaveFolder folder;
    auto store = folder.Open();
    store->SetInt("coins", 100);
    store->Save();
    {
        OtherConnection other(folder.File());
        other.Exec("BEGIN IMMEDIATE");  // the writer cannot get the file while this is open
        store->SetInt("coins", 60);
        store->SetInt("Packageable star", 1);  // bought together with the coins above
        // One frame is queued here and a second is closed by the Save below. Both meet the lock,
        // yet Save returns and the values stay readable.
        store->EndFrame();
        store->SetString("AL", "4");
        store->Save();
        EXPECT_EQ(store->GetInt("coins"), 60);
        EXPECT_EQ(store->GetString("AL"), "4");
        // Only the frame saved before the lock counts; the two held back are not on disk.
        EXPECT_EQ(store->DurableFrames(), 1u);
        other.Exec("ROLLBACK");
    }
    // Nothing new was set, so this save only takes the two held-back frames along and raises the
    // count from 1 to 3.
    store->Save();
    EXPECT_EQ(store->DurableFrames(), 3u);
    const auto errors = PrefsLines(folder.Log(), LogLevel::Error);
    // Two frames met the same lock, but the log gets a single line for it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be written"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(folder.File().string()), std::string::npos) << errors[0];

    store.reset();
    auto reopened = folder.Open();
    EXPECT_EQ(reopened->GetInt("coins"), 60);
    EXPECT_EQ(reopened->GetInt("Packageable star"), 1);
    EXPECT_EQ(reopened->GetString("AL"), "4");
}

/// Steps until `done` holds, for up to `seconds`; whether it did.
bool Eventually(const std::function<bool()>& done, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so it is tried at least once and a result that
    // already holds returns without sleeping.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SqlitePreferenceStoreTest, OnlyTheLastFewDamagedCopiesAreKept) {
    SaveFolder folder;
    for (int damaged = 1; damaged <= 5; ++damaged) {
        // Damages the save that the pass before left behind, log included, so that each open has
        // to set a copy aside.
        SaveFolder::Write(folder.File(), "damaged " + std::to_string(damaged));
        SaveFolder::Write(folder.Path() / "prefs.db-wal", "log " + std::to_string(damaged));
        folder.Open().reset();
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    // Of five copies the last three remain, and the numbers keep rising instead of being used
    // again. Three copies of three files and prefs.db make ten names; comparing the whole set also
    // catches a stray file left from copies 1 and 2.
    std::set<std::string> kept{"prefs.db"};
    for (const char* n : {"3", "4", "5"}) {
        for (const char* part : {"", "-wal", "-shm"}) kept.insert(std::string("prefs.db.corrupt-") + n + part);
    }
    EXPECT_EQ(names, kept) << "each copy with its -wal and -shm";
    EXPECT_EQ(SaveFolder::Read(folder.Path() / "prefs.db.corrupt-5"), "damaged 5") << "the newest copy is the highest";
    EXPECT_EQ(SaveFolder::Read(folder.Path() / "prefs.db.corrupt-3-wal"), "log 3");
}

TEST(SqlitePreferenceStoreTest, TheStatusSaysWhenProgressIsAtRisk) {
    SaveFolder folder;
    // The store is a temporary that closes at the end of this statement, so the file can be
    // overwritten below.
    auto sound = folder.Open()->SaveStatus();
    EXPECT_TRUE(sound.persistent);
    EXPECT_FALSE(sound.readOnly || sound.startedAfresh || sound.writeFailing);

    SaveFolder::Write(folder.File(), std::string(5000, 'x'));
    const auto afresh = folder.Open()->SaveStatus();
    EXPECT_TRUE(afresh.startedAfresh);
    EXPECT_TRUE(afresh.persistent);
    // The damaged file has been replaced by now, so the next session finds a sound save and has
    // nothing to report.
    EXPECT_FALSE(folder.Open()->SaveStatus().startedAfresh) << "only the session that found the damage";
    EXPECT_FALSE(engine::PreferenceStore().SaveStatus().startedAfresh);
}

TEST(SqlitePreferenceStoreTest, AReadOnlySaveIsReadAndPlayedFromMemory) {
    SaveFolder folder;
    {
        auto store = folder.Open();
        store->SetInt("AL", 12);
        store->SetString("name", "kept");
    }
    const std::string before = SaveFolder::Read(folder.File());
    std::string why;
    // If the folder cannot be made read-only here, the checks below would prove nothing, so the
    // test is skipped with the reason given.
    if (!testing_support::MakeReadOnly(folder.Path(), why)) GTEST_SKIP() << why;
    folder.Log().Clear();
    {
        auto store = folder.Open();
        EXPECT_EQ(store->GetInt("AL"), 12) << "the intact save is read";
        EXPECT_EQ(store->GetString("name"), "kept");
        EXPECT_FALSE(store->IsPersistent());
        const auto status = store->SaveStatus();
        EXPECT_TRUE(status.readOnly);
        EXPECT_FALSE(status.persistent);
        // The write is accepted in memory, and the byte comparison at the end shows that it never
        // reached the file.
        store->SetInt("AL", 13);
        store->Save();
        EXPECT_EQ(store->GetInt("AL"), 13) << "play goes on in memory";
    }
    // Has to come after the store is closed and before SaveFolder deletes the folder, which needs
    // write access again.
    testing_support::UndoReadOnly(folder.Path());
    const auto errors = PrefsLines(folder.Log(), LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("can be read but not written"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("this session's progress cannot be saved"), std::string::npos) << errors[0];
    EXPECT_EQ(SaveFolder::Read(folder.File()), before) << "the save is not touched";
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "prefs.db.corrupt-1"));
}

TEST(SqlitePreferenceStoreTest, WritesThatFailOnAFullDiskAreTriedAgainOnTheirOwnAndNothingIsLost) {
    SaveFolder folder;
    auto& vfs = testing_support::FailingVfs::Instance();
    // Opens the store on the test's own file layer, whose switch below makes the writes fail as on
    // a full disk.
    auto store = SqlitePreferenceStore::ForDataDirOnLayer(folder.Path(), testing_support::FailingVfs::Name);
    store->SetInt("AL", 3);
    store->Save();
    vfs.Full() = true;
    // Six frames, for levels 4 to 9. Each sets two keys, so the reopened save can show that the
    // frames in between survived and not just the last value.
    for (int level = 4; level <= 9; ++level) {
        store->SetInt("AL", level);
        store->SetInt(std::to_string(level) + "__1", level);
        store->EndFrame();
    }
    // The failure happens on the writer's side some time after EndFrame, so the status is polled
    // instead of read once.
    ASSERT_TRUE(Eventually([&] { return store->SaveStatus().writeFailing; }));
    EXPECT_EQ(store->DurableFrames(), 1u);
    EXPECT_EQ(store->GetInt("AL"), 9) << "the values stay in memory";

    // Space comes back while nothing new happens: the writer tries again by itself.
    vfs.Full() = false;
    // The first save and six frames make 7. Neither EndFrame nor Save is called here, so only the
    // writer's own retry can get there; five retry periods leave room for a slow machine.
    ASSERT_TRUE(Eventually([&] { return store->DurableFrames() == 7u; }, 5 * SqlitePreferenceStore::RetrySeconds));
    EXPECT_FALSE(store->SaveStatus().writeFailing);
    EXPECT_EQ(PrefsLines(folder.Log(), LogLevel::Error).size(), 1u) << "logged once, however many tries";

    store.reset();
    // Opened without the test's file layer, so the values come from the file as any later session
    // would read it.
    auto reopened = folder.Open();
    EXPECT_EQ(reopened->GetInt("AL"), 9);
    for (int level = 4; level <= 9; ++level) EXPECT_EQ(reopened->GetInt(std::to_string(level) + "__1"), level);
}

}  // namespace
