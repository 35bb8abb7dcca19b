/*
 * Answers sign-in, achievement, leaderboard and profile requests from a SQLite database and a
 * computed set of rivals. A request does its reading or writing at once, then queues its callback
 * through Later, and OnFrameBegin delivers the queue. Rival scores are never stored: they are
 * worked out again from the rival's index, the board's ID, the day and the stored first day.
 * Achievements and boards live only in memory, so the game has to declare them in each run before
 * using them.
 */
#include "game/services/games/LocalGamesService.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/util/NumberText.h"

namespace {

constexpr std::string_view kCategory = "games";
/// Rivals have played this many days before the service first opened on the device.
constexpr std::int64_t kRivalHistoryDays = 30;
// Today is one of the seven, so a weekly ranking covers today and the six days before it.
constexpr std::int64_t kWeekDays = 7;

constexpr std::array<const char*, LocalGamesService::RivalCount> kRivalNames = {
    "Marta Lumen", "Jon Reel",    "Ivy Frame",   "Leo Script", "Noa Gaffer",  "Teo Dolly",
    "Sara Cue",    "Hugo Splice", "Lia Boom",    "Max Fade",   "Ona Take",    "Pau Credits",
    "Rita Zoom",   "Dani Grip",   "Eva Foley",   "Bruno Cut"};

/// A fixed mix of the numbers given, the same on every device and run.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
    // Unsigned arithmetic wraps on overflow, which is well defined and gives the same result on
    // every platform. Changing a constant here would change all rival scores, those of past days
    // included.
    std::uint64_t x = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xBF58476D1CE4E5B9ull ^ c;
    // The shifts bring high bits down into the low ones, which matters because RivalScore takes
    // small remainders of the result.
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    return x;
}

std::uint64_t TextHash(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading the bytes as unsigned keeps the hash the same whether plain char is signed or not.
    // std::hash would not do here, as its values may differ between standard libraries.
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

/// A prepared statement; every value reaches SQLite as a bound parameter.
class Statement {
public:
    // When the query cannot be prepared, stmt_ stays null and Bind, Next and Run do nothing, so
    // callers need no check of their own.
    Statement(sqlite3* db, const char* sql) {
        if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine::Log::Error(std::string("Games service query refused: ") + sqlite3_errmsg(db), kCategory);
            stmt_ = nullptr;
        }
    }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may be a
        // temporary. Parameters are numbered from 1, whereas the columns read below are numbered
        // from 0.
        if (stmt_) sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    bool Next() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    void Run() {
        // Meant for statements that return no rows; a row coming back would be logged as a failed
        // write.
        if (stmt_ && sqlite3_step(stmt_) != SQLITE_DONE) {
            engine::Log::Error(std::string("Games service write failed: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)),
                               kCategory);
        }
    }
    // The column readers are valid only after Next has returned true, and they read the row it
    // stopped on.
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        // The text is copied because SQLite's pointer lasts only until the statement moves on or
        // is finalized. A NULL column reads as an empty string.
        return text ? std::string(text) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string Formatted(std::int64_t value) { return std::to_string(value); }

}  // namespace

LocalGamesService::LocalGamesService(engine::World& world) : LocalGamesService(world, world.DataDir() / "games.db") {}

LocalGamesService::LocalGamesService(engine::World& world, std::filesystem::path file) : world_(world) {
    // The database has to be open before the first day can be read from it.
    Open(file);
    const std::int64_t today = world_.GetClock().Now().DaysSinceEpoch();
    const auto stored = engine::ParseInt64(Setting("firstDay"));
    // The first opening stores today's date and later ones read it back, so the rivals' history
    // keeps its starting point between runs. A value that does not parse is replaced by today.
    firstDay_ = stored ? *stored : today;
    if (!stored) SetSetting("firstDay", std::to_string(today));
}

LocalGamesService::~LocalGamesService() { sqlite3_close(db_); }

void LocalGamesService::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here is not reported on its own: if the folder is missing, opening the file fails
    // next and is handled there.
    if (!file.parent_path().empty()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
        engine::Log::Error("Games service file " + file.string() + " cannot be opened; playing from memory", kCategory);
        // SQLite usually hands back a handle even when opening fails, and it must be closed before
        // db_ is reused. The in-memory database then lasts only as long as this object.
        sqlite3_close(db_);
        db_ = nullptr;
        sqlite3_open(":memory:", &db_);
    }
    // A statement that meets a lock held by another connection keeps trying for up to a second
    // before it fails.
    sqlite3_busy_timeout(db_, 1000);
    // NORMAL first: switching a new file to WAL then waits for one sync fewer.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr);
    // This runs at every opening, so each table is created only if absent. The key of scores
    // allows one row per board and day, and the conflict clause in ReportScore depends on it.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS achievements(id TEXT PRIMARY KEY, steps INTEGER NOT NULL, unlocked INTEGER NOT NULL);"
        "CREATE TABLE IF NOT EXISTS scores(board TEXT NOT NULL, day INTEGER NOT NULL, value INTEGER NOT NULL,"
        " PRIMARY KEY(board, day));";
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::Log::Error(std::string("Games service file unreadable: ") + sqlite3_errmsg(db_), kCategory);
    }
}

void LocalGamesService::SetSetting(const std::string& key, const std::string& value) {
    Statement(db_, "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2")
        .Bind(1, key)
        .Bind(2, value)
        .Run();
}

std::string LocalGamesService::Setting(const std::string& key) const {
    Statement query(db_, "SELECT value FROM settings WHERE key = ?1");
    query.Bind(1, key);
    // A key that was never stored and one stored empty look the same to the caller.
    return query.Next() ? query.Text(0) : std::string();
}

bool LocalGamesService::DeclareAchievement(const std::string& id, int totalSteps) {
    if (id.empty()) {
        engine::Log::Error("An achievement without an ID is refused", kCategory);
        return false;
    }
    // Declaring an ID again replaces its step count but leaves the stored progress alone.
    achievements_[id] = Declared{std::max(1, totalSteps)};
    return true;
}

bool LocalGamesService::DeclareLeaderboard(const std::string& id, int pointsPerLevel, bool runs) {
    if (id.empty()) {
        engine::Log::Error("A leaderboard without an ID is refused", kCategory);
        return false;
    }
    // At least one point per level is needed because RivalScore takes a remainder by this number,
    // and zero would be a division by zero.
    leaderboards_[id] = Board{std::max(1, pointsPerLevel), runs};
    return true;
}

void LocalGamesService::Later(std::function<void()> answer, int frames) {
    // A count below 1 is raised to 1, so an answer never runs inside the call that asked for it.
    pending_.push_back(Pending{std::max(1, frames), std::move(answer)});
    world_.Frames().RequestFrame();
}

void LocalGamesService::OnFrameBegin() {
    // Answers queued during this frame's delivery wait for a later frame.
    std::deque<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Each frame takes one off every count: an answer queued with 3 becomes 2, then 1, and is
        // due on the third frame. Due answers keep the order in which they were queued.
        if (--it->frames <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (!pending_.empty()) world_.Frames().RequestFrame();
    // The callbacks run only after the loop over pending_ has finished, since one that makes a new
    // request adds to pending_ and would invalidate the iterator.
    for (Pending& answer : due) answer.answer();
}

void LocalGamesService::SignIn(bool interactive, std::function<void(bool)> done) {
    // All ways of signing in end here. The state changes at once while the callback waits for a
    // later frame, so IsSignedIn can be true before the caller hears of it. A failure changes
    // neither the member nor the stored flag.
    const auto finish = [this, done = std::move(done)](bool success) {
        if (success) {
            signedIn_ = true;
            SetSetting("signedIn", "1");
        }
        Later([done, success] {
            if (done) done(success);
        });
    };
    // The device's profile that signed in before and has not signed out is not asked again.
    const bool known = signedIn_ || Setting("signedIn") == "1";
    // A silent request from a player who is not known ends here too, with false, and never reaches
    // the prompt.
    if (!interactive || known) {
        finish(known);
    } else if (prompt_) {
        prompt_(finish);
    } else {
        finish(true);
    }
}

void LocalGamesService::SignOut() {
    signedIn_ = false;
    // The stored flag must be cleared as well, or the next silent sign-in would succeed from it.
    SetSetting("signedIn", "0");
}

std::optional<std::string> LocalGamesService::LocalUserID() const {
    if (!signedIn_) return std::nullopt;
    return std::string(LocalPlayerID);
}

std::string LocalGamesService::LocalUserName() const {
    if (!signedIn_) return {};
    const std::string name = Setting("playerName");
    return name.empty() ? std::string("Player") : name;
}

GamesAchievement LocalGamesService::Stored(const std::string& id) const {
    // The ID must be declared, since at() throws for an unknown one; callers check Known or walk
    // achievements_ itself. The total comes from the declaration, and an achievement without a row
    // counts as locked with no steps.
    GamesAchievement achievement{id, false, 0, achievements_.at(id).totalSteps};
    Statement query(db_, "SELECT steps, unlocked FROM achievements WHERE id = ?1");
    query.Bind(1, id);
    if (query.Next()) {
        achievement.currentSteps = static_cast<int>(query.Int(0));
        achievement.unlocked = query.Int(1) != 0;
    }
    return achievement;
}

void LocalGamesService::Store(const GamesAchievement& achievement) {
    Statement(db_, "INSERT INTO achievements(id, steps, unlocked) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(id) DO UPDATE SET steps = ?2, unlocked = ?3")
        .Bind(1, achievement.id)
        .Bind(2, static_cast<std::int64_t>(achievement.currentSteps))
        .Bind(3, static_cast<std::int64_t>(achievement.unlocked ? 1 : 0))
        .Run();
}

void LocalGamesService::LoadAchievements(std::function<void(std::vector<GamesAchievement>)> done) {
    std::vector<GamesAchievement> list;
    // A signed-out player still gets an answer, with an empty list.
    if (signedIn_) {
        for (const auto& [id, declared] : achievements_) list.push_back(Stored(id));
    }
    Later([done = std::move(done), list = std::move(list)] {
        if (done) done(list);
    });
}

void LocalGamesService::ReportProgress(const std::string& achievementID, double percent,
                                       std::function<void(bool)> done) {
    // NaN and infinity are refused before the arithmetic, because converting NaN to int is
    // undefined.
    const bool accepted = signedIn_ && Known(achievementID) && std::isfinite(percent);
    if (accepted) {
        GamesAchievement achievement = Stored(achievementID);
        const double clamped = std::clamp(percent, 0.0, 100.0);
        // Rounding down keeps unfinished steps from counting: 55 percent of 10 steps gives 5, and
        // 99 percent of a single step gives 0.
        const int steps = static_cast<int>(std::floor(clamped / 100.0 * achievement.totalSteps));
        // A lower report never takes progress back: with 5 steps stored, a report worth 3 leaves
        // 5.
        achievement.currentSteps = std::max(achievement.currentSteps, steps);
        achievement.unlocked = achievement.unlocked || clamped >= 100.0;
        if (achievement.unlocked) achievement.currentSteps = achievement.totalSteps;
        Store(achievement);
    }
    Later([done = std::move(done), accepted] {
        if (done) done(accepted);
    });
}

void LocalGamesService::IncrementAchievement(const std::string& achievementID, int steps,
                                             std::function<void(bool)> done) {
    const bool accepted = signedIn_ && Known(achievementID) && steps > 0;
    if (accepted) {
        GamesAchievement achievement = Stored(achievementID);
        // The sum is made in 64 bits so that a huge increment cannot overflow int, then capped at
        // the total. With 8 of 10 steps stored, adding 5 gives 10 and unlocks the achievement.
        achievement.currentSteps = static_cast<int>(
            std::min<std::int64_t>(achievement.totalSteps, std::int64_t{achievement.currentSteps} + steps));
        achievement.unlocked = achievement.unlocked || achievement.currentSteps >= achievement.totalSteps;
        Store(achievement);
    }
    Later([done = std::move(done), accepted] {
        if (done) done(accepted);
    });
}

void LocalGamesService::ReportScore(std::int64_t score, const std::string& leaderboardID,
                                    std::function<void(bool)> done) {
    const bool accepted = signedIn_ && leaderboards_.contains(leaderboardID) && score >= 0;
    if (accepted) {
        // The row keeps the day's best: after 500, a report of 300 leaves 500 and is still
        // accepted.
        Statement(db_, "INSERT INTO scores(board, day, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(board, day) DO UPDATE SET value = max(value, ?3)")
            .Bind(1, leaderboardID)
            .Bind(2, world_.GetClock().Now().DaysSinceEpoch())
            .Bind(3, score)
            .Run();
    }
    Later([done = std::move(done), accepted] {
        if (done) done(accepted);
    });
}

std::string LocalGamesService::RivalID(int index) {
    std::string id = "rival-";
    // Padding to two digits makes the alphabetical order of the IDs match the order of the
    // indexes, which Ranking uses to settle ties.
    if (index < 10) id += '0';
    return id + std::to_string(index);
}

std::optional<std::int64_t> LocalGamesService::RivalScore(int index, const std::string& leaderboardID,
                                                          engine::DateTime day) const {
    const auto board = leaderboards_.find(leaderboardID);
    if (board == leaderboards_.end() || index < 0 || index >= RivalCount) return std::nullopt;
    const std::int64_t dayNumber = day.DaysSinceEpoch();
    // With a first day of 1000 the history begins on day 970, so day 1000 gives 30 and any day
    // before 970 gives no score.
    const std::int64_t played = dayNumber - (firstDay_ - kRivalHistoryDays);
    if (played < 0) return std::nullopt;
    const std::uint64_t roll = Mix(static_cast<std::uint64_t>(index), TextHash(leaderboardID),
                                   static_cast<std::uint64_t>(dayNumber));
    // About one day in four has no score. The lines below take their variation from higher bits of
    // the same roll, so it does not simply follow this test.
    if (roll % 4 == 0) return std::nullopt;  // a day off
    // Each rival starts at their own level and climbs at their own pace; a day's best run reaches
    // between half of it and all of it.
    const std::int64_t reach = board->second.runs ? 3 + index * 2 + played / 6
                                                  : 2 + index * 3 + played * (1 + index % 4) / 2;
    // The percentage runs from 50 to 100, so a reach of 47 becomes a level from 23 to 47. After
    // the shift the value fits a signed 64-bit integer, which keeps the remainder from being
    // negative.
    const std::int64_t level = std::max<std::int64_t>(1, reach * (50 + static_cast<std::int64_t>(roll >> 8) % 51) / 100);
    const int points = board->second.pointsPerLevel;
    // The extra part stays below one level's points: level 23 at 100 points gives 2300 to 2399.
    return level * points + static_cast<std::int64_t>((roll >> 20) % static_cast<std::uint64_t>(points));
}

std::optional<std::int64_t> LocalGamesService::PlayerBest(const std::string& leaderboardID, std::int64_t fromDay,
                                                          std::int64_t toDay) const {
    Statement query(db_, "SELECT max(value) FROM scores WHERE board = ?1 AND day BETWEEN ?2 AND ?3");
    query.Bind(1, leaderboardID).Bind(2, fromDay).Bind(3, toDay);
    // An aggregate query returns one row even when nothing matched, with NULL in it, so both tests
    // are needed to tell no score from a score of 0.
    if (!query.Next() || query.IsNull(0)) return std::nullopt;
    return query.Int(0);
}

std::vector<LeaderboardScore> LocalGamesService::Ranking(const std::string& leaderboardID,
                                                         LeaderboardCollection collection,
                                                         LeaderboardTimeSpan span) const {
    const engine::DateTime today = world_.GetClock().Now().Date();
    const std::int64_t todayNumber = today.DaysSinceEpoch();
    std::int64_t days = 1;
    if (span == LeaderboardTimeSpan::Weekly) days = kWeekDays;
    // Both ends count: with a first day of 1000 and today 1010, the span runs from day 970 to
    // 1010, which is 41 days.
    if (span == LeaderboardTimeSpan::AllTime) days = todayNumber - (firstDay_ - kRivalHistoryDays) + 1;

    std::vector<LeaderboardScore> rows;
    for (int index = 0; index < RivalCount; ++index) {
        if (collection == LeaderboardCollection::Social && !IsFriend(index)) continue;
        std::optional<std::int64_t> best;
        // Every day of the span is computed afresh for each rival, so an all-time ranking costs a
        // little more with each day that passes.
        for (std::int64_t back = 0; back < days; ++back) {
            const auto score = RivalScore(index, leaderboardID, today.AddDays(static_cast<double>(-back)));
            if (score && (!best || *score > *best)) best = score;
        }
        if (best) rows.push_back(LeaderboardScore{RivalID(index), *best, Formatted(*best), 0});
    }
    // BETWEEN includes both ends, hence the + 1: seven days ending on day 1010 start on day 1004.
    // The player is added whatever the collection, so a social ranking holds them beside their
    // friends.
    if (const auto own = PlayerBest(leaderboardID, todayNumber - days + 1, todayNumber)) {
        rows.push_back(LeaderboardScore{LocalPlayerID, *own, Formatted(*own), 0});
    }
    // Best first; equal scores in the order of their IDs, so a ranking never shuffles.
    std::sort(rows.begin(), rows.end(), [](const LeaderboardScore& a, const LeaderboardScore& b) {
        // The player's ID sorts before every rival's, so the player is placed ahead of a rival
        // with the same score.
        return a.value != b.value ? a.value > b.value : a.userID < b.userID;
    });
    // Ranks are plain positions, so tied players get consecutive ranks, not a shared one.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i) + 1;
    return rows;
}

void LocalGamesService::LoadScores(const std::string& leaderboardID, LeaderboardStart start, int count,
                                   LeaderboardCollection collection, LeaderboardTimeSpan span,
                                   std::function<void(LeaderboardScores)> done) {
    LeaderboardScores result;
    if (signedIn_ && leaderboards_.contains(leaderboardID) && count > 0) {
        // A known board with no scores in the span is still a valid answer, just an empty one.
        result.valid = true;
        const std::vector<LeaderboardScore> rows = Ranking(leaderboardID, collection, span);
        std::size_t first = 0;
        if (start == LeaderboardStart::PlayerCentered) {
            // The window holds the player in its middle, moved inside the list at its ends; a player
            // without a score in the span is shown the top window.
            const auto own = std::find_if(rows.begin(), rows.end(),
                                          [](const LeaderboardScore& row) { return row.userID == LocalPlayerID; });
            if (own != rows.end()) {
                const auto at = static_cast<std::size_t>(own - rows.begin());
                const auto half = static_cast<std::size_t>(count) / 2;
                // The test keeps the unsigned subtraction from wrapping. With 17 rows and a count
                // of 5, a player at index 8 gets rows 6 to 10. At index 16 the window would start
                // at 14 and run past the end, so it moves back to 12.
                first = at > half ? at - half : 0;
                if (first + static_cast<std::size_t>(count) > rows.size()) {
                    first = rows.size() > static_cast<std::size_t>(count) ? rows.size() - static_cast<std::size_t>(count) : 0;
                }
            }
        }
        // When there are fewer rows than asked for, the window simply ends with the list.
        const std::size_t last = std::min(rows.size(), first + static_cast<std::size_t>(count));
        result.scores.assign(rows.begin() + static_cast<std::ptrdiff_t>(first),
                             rows.begin() + static_cast<std::ptrdiff_t>(last));
    }
    Later([done = std::move(done), result = std::move(result)] {
        if (done) done(result);
    });
}

GamesUserProfile LocalGamesService::Profile(const std::string& id) const {
    GamesUserProfile profile;
    profile.id = id;
    if (id == LocalPlayerID) {
        profile.userName = LocalUserName();
    } else {
        for (int index = 0; index < RivalCount; ++index) {
            // An ID that matches nobody leaves the name empty, which LoadUsers takes as unknown.
            // The local player's name is empty as well while signed out.
            if (RivalID(index) == id) profile.userName = kRivalNames[static_cast<std::size_t>(index)];
        }
    }
    return profile;
}

void LocalGamesService::LoadUsers(const std::vector<std::string>& userIDs,
                                  std::function<void(std::vector<GamesUserProfile>)> done) {
    std::vector<GamesUserProfile> profiles;
    for (const std::string& id : userIDs) {
        GamesUserProfile profile = Profile(id);
        if (profile.userName.empty()) continue;  // nobody the service knows
        profiles.push_back(profile);
        // The picture follows: a disc in the player's own colours.
        Later(
            [picture = profile.picture, seed = TextHash(id)] {
                constexpr int size = 64;
                picture->size = size;
                picture->pixels.resize(static_cast<std::size_t>(size * size * 4));
                // Each channel takes its own bits of the seed and lands between 64 and 223,
                // neither very dark nor very bright. The seed comes from the ID, so a player keeps
                // the same colour.
                const auto r = static_cast<std::uint8_t>(64 + seed % 160), g = static_cast<std::uint8_t>(64 + (seed >> 8) % 160),
                           b = static_cast<std::uint8_t>(64 + (seed >> 16) % 160);
                for (int y = 0; y < size; ++y) {
                    for (int x = 0; x < size; ++x) {
                        const int dx = x - size / 2, dy = y - size / 2;
                        // The disc has a radius of 30 around (32, 32), which leaves a thin
                        // transparent margin inside the 64-pixel square.
                        const bool inside = dx * dx + dy * dy <= (size / 2 - 2) * (size / 2 - 2);
                        std::uint8_t* px = &picture->pixels[static_cast<std::size_t>((y * size + x) * 4)];
                        px[0] = r;
                        px[1] = g;
                        px[2] = b;
                        px[3] = inside ? 255 : 0;  // a round picture
                    }
                }
            },
            PictureFrames);
    }
    // Profiles follow the order of the IDs asked for, but unknown ones are left out, so receivers
    // should match them by ID and not by position.
    Later([done = std::move(done), profiles = std::move(profiles)] {
        if (done) done(profiles);
    });
}
