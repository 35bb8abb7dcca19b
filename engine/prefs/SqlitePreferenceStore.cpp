#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <chrono>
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
const char* VfsOrDefault(const std::string& vfs) { return vfs.empty() ? nullptr : vfs.c_str(); }

/// Fails unless the file's content passes SQLite's quick check.
void QuickCheck(sqlite3* raw) {
    Statement check(raw, "PRAGMA quick_check(1)");
    while (check.Next()) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Row(), 0));
        const std::string verdict = text ? text : "";
        // A finding may span lines ("*** in database main ***" first); its last line says what is wrong.
        if (verdict != "ok")
            throw SqliteFailure{SQLITE_CORRUPT, "failed check: " + verdict.substr(verdict.find_last_of('\n') + 1)};
    }
}

DatabasePtr OpenDatabase(const std::filesystem::path& file, const std::string& vfs) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, VfsOrDefault(vfs));
    DatabasePtr db(raw);
    if (rc != SQLITE_OK) Fail(raw, rc);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // SQLite opens a file it may not write read-only without a word; every write would then fail.
    if (sqlite3_db_readonly(raw, "main") == 1) throw SqliteFailure{SQLITE_READONLY, "the file is read-only"};
    // Closing after a failed open must not fold the -wal into a damaged file or remove it: both
    // are kept aside as they are. A sound file gets the usual checkpoint on close back once loaded.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Exec(raw, "PRAGMA journal_mode=WAL");
    Exec(raw, "PRAGMA synchronous=FULL");
    QuickCheck(raw);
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

/// Reads every row of the table into `values`, counting rows that do not hold what their type says.
void ReadAll(sqlite3* db, std::vector<std::pair<std::string, PreferenceStore::Value>>& values, int& skipped) {
    Statement select(db, "SELECT key, type, value FROM prefs");
    while (select.Next()) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.Row(), 0));
        auto& [name, value] = values.emplace_back();
        if (!ReadValue(select.Row(), value)) {
            values.pop_back();
            ++skipped;
            continue;
        }
        name.assign(key, static_cast<std::size_t>(sqlite3_column_bytes(select.Row(), 0)));
    }
}

/// `file` as a SQLite URI that opens it read-only and unchanging: what reads a save in a folder
/// where not even the shared-memory file can be made.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : std::filesystem::absolute(file).string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += Hex[byte >> 4];
            uri += Hex[byte & 0xF];
        }
    }
    return uri + "?immutable=1";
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

/// The n of "<name>.corrupt-<n>" (or of its -wal or -shm) for a file name of that form; 0 otherwise.
int DamagedCopyNumber(const std::string& name, const std::string& stem) {
    const std::string prefix = stem + ".corrupt-";
    if (!name.starts_with(prefix)) return 0;
    std::string_view rest = std::string_view(name).substr(prefix.size());
    for (const char* suffix : {"-wal", "-shm"}) {
        if (rest.ends_with(suffix)) rest.remove_suffix(std::string_view(suffix).size());
    }
    int n = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    return error == std::errc{} && end == rest.data() + rest.size() && n > 0 ? n : 0;
}

/// Renames the file and its -wal and -shm to "<name>.corrupt-<n>", n one past the highest kept, so
/// nothing of the old save is lost and a new file can start at the old name; then removes the
/// damaged copies older than the last `kept`, so they do not pile up.
std::error_code MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, int kept) {
    std::error_code error;
    const std::string stem = file.filename().string();
    std::vector<std::pair<int, std::filesystem::path>> copies;
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const int n = DamagedCopyNumber(entry.path().filename().string(), stem);
        if (n == 0) continue;
        copies.emplace_back(n, entry.path());
        highest = std::max(highest, n);
    }
    if (error) return error;
    if (highest == std::numeric_limits<int>::max()) highest = 0;  // start again rather than overflow
    const int number = highest + 1;
    aside = WithSuffix(file, (".corrupt-" + std::to_string(number)).c_str());
    for (const char* suffix : kCompanions) {
        const auto from = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, error))) continue;
        // A -wal left behind would be replayed into the new file, so every part must move.
        std::filesystem::rename(from, WithSuffix(aside, suffix), error);
        if (error) return error;
    }
    for (const auto& [n, path] : copies) {
        if (n <= number - kept) std::filesystem::remove(path, error);  // a copy that stays is no harm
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
    Connection(const std::filesystem::path& file, const std::string& vfs, Loaded& loaded)
        : db_(OpenDatabase(file, vfs)),
          begin_(db_.get(), "BEGIN IMMEDIATE"),
          commit_(db_.get(), "COMMIT"),
          upsert_(db_.get(),
                  "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
          remove_(db_.get(), "DELETE FROM prefs WHERE key = ?1"),
          removeAll_(db_.get(), "DELETE FROM prefs") {
        ReadAll(db_.get(), loaded.values, loaded.skipped);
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
    return ForDataDirOnLayer(dataDir, {});
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::ForDataDirOnLayer(const std::filesystem::path& dataDir,
                                                                                std::string vfs) {
    std::error_code ignored;  // a folder that cannot be made shows up as the open's error line
    std::filesystem::create_directories(dataDir, ignored);
    return std::make_unique<SqlitePreferenceStore>(dataDir / "prefs.db", std::move(vfs));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, std::string vfs)
    : file_(std::move(file)), vfs_(std::move(vfs)) {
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

bool SqlitePreferenceStore::LoadReadOnly(std::string& failure) {
    // A -wal left by a crash holds the last frames: a plain read-only open reads it when its -shm
    // is there too; a folder where not even that can be made is read as an unchanging file.
    for (const bool immutable : {false, true}) {
        sqlite3* raw = nullptr;
        const std::string name = immutable ? ImmutableUri(file_) : file_.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, VfsOrDefault(vfs_));
        DatabasePtr db(raw);
        try {
            if (rc != SQLITE_OK) Fail(raw, rc);
            sqlite3_extended_result_codes(raw, 1);
            QuickCheck(raw);
            std::vector<std::pair<std::string, Value>> values;
            int skipped = 0;
            ReadAll(raw, values, skipped);
            for (auto& [key, value] : values) Load(key, std::move(value));
            return true;
        } catch (const SqliteFailure& read) {
            failure = read.message;
        }
    }
    return false;
}

void SqlitePreferenceStore::Open() {
    const std::string memoryOnly = "; this session's progress is kept in memory only";
    Connection::Loaded loaded;
    try {
        connection_ = std::make_unique<Connection>(file_, vfs_, loaded);
    } catch (const SqliteFailure& failure) {
        const std::string what = "Saved game " + Quoted(file_);
        if (!IsUnreadable(failure.code)) {
            std::string readFailure;
            // A file that may not be written (or whose folder may not be) is still read; one that
            // another copy of the game holds is left alone.
            const int primary = failure.code & 0xff;
            const bool mayRead = primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
                                 primary == SQLITE_IOERR;
            if (mayRead && std::filesystem::exists(file_) && LoadReadOnly(readFailure)) {
                readOnly_ = true;
                Log::Error(what + " can be read but not written (" + failure.message +
                               "); this session's progress cannot be saved",
                           kCategory);
                return;
            }
            Log::Error(what + " could not be opened (" + failure.message + ")" + memoryOnly, kCategory);
            return;
        }
        const std::string unreadable = what + " is unreadable (" + failure.message + ")";
        std::filesystem::path aside;
        if (const std::error_code moveError = MoveAside(file_, aside, KeptDamagedCopies)) {
            Log::Error(unreadable + " and could not be moved aside (" + moveError.message() + ")" + memoryOnly,
                       kCategory);
            return;
        }
        startedAfresh_ = true;
        loaded = {};
        try {
            connection_ = std::make_unique<Connection>(file_, vfs_, loaded);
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

PreferenceStore::Status SqlitePreferenceStore::SaveStatus() const {
    Status status;
    status.persistent = connection_ != nullptr;
    status.readOnly = readOnly_;
    status.startedAfresh = startedAfresh_;
    status.writeFailing = writeFailing_.load();
    return status;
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
    const auto asked = [this] { return requested_ > attempted_ || stopping_; };
    for (;;) {
        if (failing_ && !queued_.Empty()) {
            // Changes that could not be written are tried again on their own as time passes
            // (space may have been freed), not only when the next change arrives.
            const auto retry = std::chrono::duration<double>(RetrySeconds);
            if (!wakeWriter_.wait_for(lock, retry, asked)) ++requested_;
        } else {
            wakeWriter_.wait(lock, asked);
        }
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
        writeFailing_ = false;
        return true;
    } catch (const SqliteFailure& failure) {
        if (!failing_) {
            Log::Error("Saved game " + Quoted(file_) + " could not be written (" + failure.message +
                           "); the values stay in memory and are written again with the next save",
                       kCategory);
        }
        failing_ = true;
        writeFailing_ = true;
        return false;
    }
}

}  // namespace engine
