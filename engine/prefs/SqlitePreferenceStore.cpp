#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kCategory = "prefs";
/// Another process holding the file (a second copy of the game) is waited for this long per attempt.
constexpr int kBusyTimeoutMs = 1000;

/// The stored type is the index of the value's alternative; the file keeps it beside the value.
static_assert(std::is_same_v<std::variant_alternative_t<0, PreferenceStore::Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<1, PreferenceStore::Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, PreferenceStore::Value>, std::string>);

/// A SQLite call that did not succeed.
struct SqliteFailure {
    int code = SQLITE_ERROR;
    std::string message;
};

[[noreturn]] void Fail(sqlite3* db, int code) {
    throw SqliteFailure{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DatabasePtr = std::unique_ptr<sqlite3, CloseDatabase>;

void Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(db, rc);
}

/// A prepared statement; every key and value reaches SQLite as a bound parameter.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        if (rc != SQLITE_OK) Fail(db, rc);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    void Bind(int index, const std::string& text) {
        Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    }
    void Bind(int index, sqlite3_int64 number) { Check(sqlite3_bind_int64(stmt_, index, number)); }
    void Bind(int index, double number) { Check(sqlite3_bind_double(stmt_, index, number)); }

    /// Steps to the next row; false once done. Throws on failure, leaving the statement reset.
    bool Next() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) {
            Reset();
            return false;
        }
        SqliteFailure failure{rc, sqlite3_errmsg(db_)};
        Reset();
        throw failure;
    }
    void Run() {
        while (Next()) {
        }
    }
    sqlite3_stmt* Row() const { return stmt_; }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(db_, rc);
    }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

/// Opens or creates the file in WAL mode with full syncs, checks it is a sound database and makes
/// sure the table exists. A damaged file fails here, at open, rather than in the middle of play.
DatabasePtr OpenDatabase(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabasePtr db(raw);
    if (rc != SQLITE_OK) Fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing after a failed open must not fold the -wal into a damaged file or remove it: both
    // are kept aside as they are. A sound file gets the usual checkpoint on close back once loaded.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Exec(raw, "PRAGMA journal_mode=WAL");
    Exec(raw, "PRAGMA synchronous=FULL");
    Statement check(raw, "PRAGMA quick_check(1)");
    while (check.Next()) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Row(), 0));
        const std::string verdict = text ? text : "";
        // A finding may span lines ("*** in database main ***" first); its last line says what is wrong.
        if (verdict != "ok")
            throw SqliteFailure{SQLITE_CORRUPT, "failed check: " + verdict.substr(verdict.find_last_of('\n') + 1)};
    }
    Exec(raw,
         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
         "WITHOUT ROWID");
    return db;
}

/// Reads a stored row into `value`; false when the row does not hold what its type says.
bool ReadValue(sqlite3_stmt* row, PreferenceStore::Value& value) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return false;
    const int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int64(row, 1)) {
        case 0: {
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (storage != SQLITE_INTEGER || number < INT_MIN || number > INT_MAX) return false;
            value.emplace<int>(static_cast<int>(number));
            return true;
        }
        case 1: {
            // SQLite stores a NaN as NULL, so a float row holding NULL was written as NaN.
            if (storage == SQLITE_NULL) {
                value.emplace<float>(std::numeric_limits<float>::quiet_NaN());
                return true;
            }
            const double number = sqlite3_column_double(row, 2);
            if (storage != SQLITE_FLOAT || (std::isfinite(number) && std::fabs(number) > FLT_MAX)) return false;
            value.emplace<float>(static_cast<float>(number));
            return true;
        }
        case 2: {
            if (storage != SQLITE_TEXT) return false;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            value.emplace<std::string>(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            return true;
        }
        default:
            return false;
    }
}

/// Codes meaning the file is not a sound save of ours. A fixed statement of ours failing with a
/// plain error on an opened file means its tables belong to something else.
bool IsUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
}

std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix) {
    file += suffix;
    return file;
}

constexpr const char* kCompanions[] = {"", "-wal", "-shm"};

/// Renames the file and its -wal and -shm to the first free "<name>.corrupt-<n>", so nothing of
/// the old save is lost and a new file can start at the old name.
std::error_code MoveAside(const std::filesystem::path& file, std::filesystem::path& aside) {
    std::error_code error;
    for (int n = 1;; ++n) {
        aside = WithSuffix(file, (".corrupt-" + std::to_string(n)).c_str());
        bool taken = false;
        for (const char* suffix : kCompanions)
            taken = taken || std::filesystem::exists(WithSuffix(aside, suffix), error);
        if (!taken) break;
    }
    for (const char* suffix : kCompanions) {
        const auto from = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) continue;
        // A -wal left behind would be replayed into the new file, so every part must move.
        std::filesystem::rename(from, WithSuffix(aside, suffix), error);
        if (error) return error;
    }
    return {};
}

std::string Quoted(const std::filesystem::path& file) {
    std::string quoted = file.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

}  // namespace

/// The open file with the statements the writer uses; built on the main thread, then used by the
/// writer thread only.
class SqlitePreferenceStore::Connection {
public:
    struct Loaded {
        std::vector<std::pair<std::string, Value>> values;
        int skipped = 0;  ///< rows whose value does not match their type
    };

    /// Opens the file and reads every stored value into `loaded`; throws SqliteFailure.
    Connection(const std::filesystem::path& file, Loaded& loaded)
        : db_(OpenDatabase(file)),
          begin_(db_.get(), "BEGIN IMMEDIATE"),
          commit_(db_.get(), "COMMIT"),
          upsert_(db_.get(),
                  "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
          remove_(db_.get(), "DELETE FROM prefs WHERE key = ?1"),
          removeAll_(db_.get(), "DELETE FROM prefs") {
        Statement select(db_.get(), "SELECT key, type, value FROM prefs");
        while (select.Next()) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Row(), 0));
            auto& [name, value] = loaded.values.emplace_back();
            if (!ReadValue(select.Row(), value)) {
                loaded.values.pop_back();
                ++loaded.skipped;
                continue;
            }
            name.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(select.Row(), 0)));
        }
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }

    /// Writes one set of changes in one transaction; throws SqliteFailure after rolling back.
    void Write(const ChangeSet& changes) {
        begin_.Run();
        try {
            if (changes.deleteAll) removeAll_.Run();
            for (const auto& [key, value] : changes.changes) {
                if (value) {
                    upsert_.Bind(1, key);
                    upsert_.Bind(2, static_cast<sqlite3_int64>(value->index()));
                    if (const int* number = std::get_if<int>(&*value)) upsert_.Bind(3, sqlite3_int64{*number});
                    if (const float* number = std::get_if<float>(&*value)) upsert_.Bind(3, double{*number});
                    if (const std::string* text = std::get_if<std::string>(&*value)) upsert_.Bind(3, *text);
                    upsert_.Run();
                } else {
                    remove_.Bind(1, key);
                    remove_.Run();
                }
            }
            commit_.Run();
        } catch (const SqliteFailure&) {
            if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    DatabasePtr db_;  // first, so the statements are finalized before it closes
    Statement begin_, commit_, upsert_, remove_, removeAll_;
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::ForDataDir(const std::filesystem::path& dataDir) {
    std::error_code ignored;  // a folder that cannot be made shows up as the open's error line
    std::filesystem::create_directories(dataDir, ignored);
    return std::make_unique<SqlitePreferenceStore>(dataDir / "prefs.db");
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Open();
    if (connection_) writer_ = std::thread([this] { WriterLoop(); });
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!connection_) return;
    EndFrame();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ++requested_;  // one last attempt for whatever is still queued
    }
    wakeWriter_.notify_one();
    writer_.join();
}

void SqlitePreferenceStore::Open() {
    const std::string memoryOnly = "; this session's progress is kept in memory only";
    Connection::Loaded loaded;
    try {
        connection_ = std::make_unique<Connection>(file_, loaded);
    } catch (const SqliteFailure& failure) {
        const std::string what = "Saved game " + Quoted(file_);
        if (!IsUnreadable(failure.code)) {
            Log::Error(what + " could not be opened (" + failure.message + ")" + memoryOnly, kCategory);
            return;
        }
        const std::string unreadable = what + " is unreadable (" + failure.message + ")";
        std::filesystem::path aside;
        if (const std::error_code moveError = MoveAside(file_, aside)) {
            Log::Error(unreadable + " and could not be moved aside (" + moveError.message() + ")" + memoryOnly,
                       kCategory);
            return;
        }
        loaded = {};
        try {
            connection_ = std::make_unique<Connection>(file_, loaded);
        } catch (const SqliteFailure& fresh) {
            Log::Error(unreadable + "; kept it as " + Quoted(aside) + " but a new one could not be started (" +
                           fresh.message + ")" + memoryOnly,
                       kCategory);
            return;
        }
        Log::Error(unreadable + "; kept it as " + Quoted(aside) + " and started a new one", kCategory);
    }
    for (auto& [key, value] : loaded.values) Load(key, std::move(value));
    if (loaded.skipped > 0) {
        Log::Warning("Saved game " + Quoted(file_) + ": skipped " + std::to_string(loaded.skipped) +
                         " values that do not match their type",
                     kCategory);
    }
}

void SqlitePreferenceStore::Commit(ChangeSet changes) {
    if (!connection_) return;
    {
        std::lock_guard lock(mutex_);
        queued_.Append(std::move(changes));
        ++queuedFrames_;
        ++requested_;
    }
    wakeWriter_.notify_one();
}

void SqlitePreferenceStore::WaitForCommits() {
    if (!connection_) return;
    std::unique_lock lock(mutex_);
    const std::uint64_t ticket = ++requested_;  // also retries changes whose last write failed
    wakeWriter_.notify_one();
    writerDone_.wait(lock, [&] { return attempted_ >= ticket; });
}

void SqlitePreferenceStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wakeWriter_.wait(lock, [this] { return requested_ > attempted_ || stopping_; });
        if (requested_ == attempted_) return;  // stopping, and the last attempt is done
        const std::uint64_t ticket = requested_;
        ChangeSet work = std::exchange(queued_, ChangeSet{});
        const std::uint64_t frames = std::exchange(queuedFrames_, 0);
        lock.unlock();
        const bool written = work.Empty() || Write(work);
        lock.lock();
        if (written) {
            durableFrames_ += frames;
        } else {
            // Kept in front of whatever arrived meanwhile, so the next attempt writes both in order.
            work.Append(std::exchange(queued_, ChangeSet{}));
            queued_ = std::move(work);
            queuedFrames_ += frames;
        }
        attempted_ = ticket;
        writerDone_.notify_all();
        if (written_) {
            const std::function<void()> onWritten = written_;
            lock.unlock();
            onWritten();
            lock.lock();
        }
    }
}

void SqlitePreferenceStore::SetWrittenCallback(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    written_ = std::move(callback);
}

bool SqlitePreferenceStore::Write(const ChangeSet& changes) {
    try {
        connection_->Write(changes);
        failing_ = false;
        return true;
    } catch (const SqliteFailure& failure) {
        if (!failing_) {
            Log::Error("Saved game " + Quoted(file_) + " could not be written (" + failure.message +
                           "); the values stay in memory and are written again with the next save",
                       kCategory);
        }
        failing_ = true;
        return false;
    }
}

}  // namespace engine
