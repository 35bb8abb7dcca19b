/*
 * Answers two questions for the leaderboard panels, who is best and who is next to beat, by
 * running leaderboard queries one after another until one gives a usable entry. Each step hands
 * the next one over as a callback, so a chain moves on only when the service has answered, and the
 * caller's completion travels along by copy. Public methods fix the order of the steps, while
 * MaxScoreStep and NextScoreStep hold the shared test for accepting a list. Entries are checked
 * against the signed-in player, and that check may itself start a sign-in. The only shared state
 * is the pending sign-in flag.
 */
#include "game/services/games/GoogleGamesLeaderBoardMinigame.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "game/services/games/GoogleGameServicesManager.h"

namespace {

constexpr std::string_view kCategory = "games";

/// A sign-in started by a query is on its way; another query waits for its answer instead of
/// starting one more.
bool g_signInPending = false;
// A flag left true with no answer to come would keep GetLocalUserID from starting another sign-in,
// so its reset is registered with the static state.
const engine::StaticState::Registrar g_reset([] { g_signInPending = false; });

// Null both when there is no manager and when the manager has no client, so callers need one
// check. It is looked up again for each query and not kept.
GamesServiceClient* Client() {
    GoogleGameServicesManager* manager = GoogleGameServicesManager::Instance();
    return manager ? manager->client : nullptr;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

std::string TextForm(const LeaderboardScores& scores) {
    return std::string("LeaderboardScores valid ") + TrueFalse(scores.valid) + " entries " +
           std::to_string(scores.scores.size());
}

std::string TextForm(const LeaderboardScore& entry) {
    return "LeaderboardScore " + entry.userID + " " + std::to_string(entry.value) + " rank " +
           std::to_string(entry.rank);
}

}  // namespace

GoogleGamesLeaderBoardMinigame& GoogleGamesLeaderBoardMinigame::Instance() {
    static GoogleGamesLeaderBoardMinigame instance;
    return instance;
}

// Never waits for the sign-in: the call that starts one still returns none, and the ID shows up
// only in a later call once the service knows it. An empty ID counts as signed out.
std::optional<std::string> GoogleGamesLeaderBoardMinigame::GetLocalUserID() const {
    GamesServiceClient* client = Client();
    if (!client) return std::nullopt;
    if (auto id = client->LocalUserID(); id && !id->empty()) {
        engine::Log::Info("GetLocalUserID " + client->LocalUserName() + " " + *id, kCategory);
        return id;
    }
    if (!g_signInPending) {
        // Set before the call: if the service answered inside SignIn, setting it afterwards would
        // leave it true for good.
        g_signInPending = true;
        client->SignIn(false, [](bool success) {
            // Cleared on failure as well as success, so the next query after a failed attempt may
            // try again.
            g_signInPending = false;
            engine::Log::Info(std::string("GetLocalUserID sign-in ") + TrueFalse(success) + " ", kCategory);
        });
    }
    return std::nullopt;
}

// With no local ID nobody matches, not even an empty idOtherUser, because the optional is tested
// before the comparison. Asking while signed out can start the silent sign-in through
// GetLocalUserID.
bool GoogleGamesLeaderBoardMinigame::IsLocalUser(const std::string& idOtherUser) const {
    const std::optional<std::string> local = GetLocalUserID();
    const bool same = local && *local == idOtherUser;
    engine::Log::Info(std::string("D. IsLocalUser ") + TrueFalse(same) + " --> " + local.value_or("") +
                          " idOtherUser " + idOtherUser,
                      kCategory);
    return same;
}

bool GoogleGamesLeaderBoardMinigame::IsLocalUser(const LeaderboardScore* entry) const {
    return entry && IsLocalUser(entry->userID);
}

bool GoogleGamesLeaderBoardMinigame::IsLocalUser(const GamesUserProfile* user) const {
    if (!user) {
        engine::Log::Info("E. IsLocalUser localUser == null", kCategory);
        return false;
    }
    return IsLocalUser(user->id);
}

bool GoogleGamesLeaderBoardMinigame::IsLocalUser(const LeaderboardScores* scores) const {
    return IsLocalUser(scores, 0);
}

bool GoogleGamesLeaderBoardMinigame::IsLocalUser(const LeaderboardScores* scores, int index) const {
    // The negative test must come before the cast, which would turn -1 into a huge index. With 3
    // entries, index 2 passes and index 3 answers false.
    if (!scores || !scores->valid || index < 0 || static_cast<std::size_t>(index) >= scores->scores.size()) {
        return false;
    }
    const LeaderboardScore& entry = scores->scores[static_cast<std::size_t>(index)];
    // An entry without an ID is nobody's, and is settled here without asking for the local player.
    return !entry.userID.empty() && IsLocalUser(entry.userID);
}

// With no client the completion runs before this method returns, with an empty list. A chain then
// falls through all its steps inside the first call, so callers must be ready for an answer at
// once.
void GoogleGamesLeaderBoardMinigame::LoadScores(const std::string& leaderboardID, LeaderboardStart start, int count,
                                                LeaderboardCollection collection, LeaderboardTimeSpan span,
                                                ScoresDone done) const {
    GamesServiceClient* client = Client();
    if (!client) {
        if (done) done(LeaderboardScores{});
        return;
    }
    client->LoadScores(leaderboardID, start, count, collection, span, [done = std::move(done)](LeaderboardScores scores) {
        if (done) done(scores);
    });
}

// Accepts a list only if it is valid, has an entry and its top entry is not the local player; a
// player who leads one board is thus offered the leader of the next. `done` may be empty, but
// `next` is called unchecked and must be set. The callbacks keep a bare `this`, so the object has
// to outlive its queries, as the one from Instance() does.
void GoogleGamesLeaderBoardMinigame::MaxScoreStep(const std::string& leaderboardID, LeaderboardCollection collection,
                                                  LeaderboardTimeSpan span, std::string label, bool labelWithValidity,
                                                  std::string accepted, ScoresDone done,
                                                  std::function<void()> next) const {
    LoadScores(leaderboardID, LeaderboardStart::TopScores, 1, collection, span,
               [this, label = std::move(label), labelWithValidity, accepted = std::move(accepted), done = std::move(done),
                next = std::move(next)](const LeaderboardScores& scores) {
                   LogTestScore(labelWithValidity ? label + TrueFalse(scores.valid) : label, &scores);
                   if (scores.valid && !scores.scores.empty() && !IsLocalUser(&scores)) {
                       engine::Log::Info(accepted + scores.scores.front().userID, kCategory);
                       if (done) done(scores);
                   } else {
                       next();
                   }
               });
}

// `done` goes both to this step and into the fallback, but only one of them uses it. If the player
// tops the friends' list today and Ann tops everybody's, the first step calls the fallback and
// LoadTodayMaxScore answers with Ann.
void GoogleGamesLeaderBoardMinigame::ForceLoadSocialTodayMaxScore(const std::string& leaderboardID,
                                                                  ScoresDone done) const {
    MaxScoreStep(leaderboardID, LeaderboardCollection::Social, LeaderboardTimeSpan::Daily,
                 "1. ForceLoadSocialTodayMaxScore", false, "2. scoreDataParam 0 --> ", done,
                 [this, leaderboardID, done] { LoadTodayMaxScore(leaderboardID, done); });
}

void GoogleGamesLeaderBoardMinigame::LoadTodayMaxScore(const std::string& leaderboardID, ScoresDone done) const {
    MaxScoreStep(leaderboardID, LeaderboardCollection::Public, LeaderboardTimeSpan::Daily,
                 "3.0 LoadTodayMaxScore ", true, "3. scoreDataParam 0 --> ", done,
                 [this, leaderboardID, done] { LoadWeekSocialMaxScore(leaderboardID, done); });
}

void GoogleGamesLeaderBoardMinigame::LoadWeekSocialMaxScore(const std::string& leaderboardID, ScoresDone done) const {
    MaxScoreStep(leaderboardID, LeaderboardCollection::Social, LeaderboardTimeSpan::Weekly,
                 "4.0 LoadWeekSocialMaxScore", false, "4. scoreDataParam 0 --> ", done,
                 [this, leaderboardID, done] { LoadWeekMaxScore(leaderboardID, done); });
}

// Last step that can refuse a list; its fallback is the all-time query, which passes on whatever
// it gets.
void GoogleGamesLeaderBoardMinigame::LoadWeekMaxScore(const std::string& leaderboardID, ScoresDone done) const {
    MaxScoreStep(leaderboardID, LeaderboardCollection::Public, LeaderboardTimeSpan::Weekly, "5.0 LoadWeekMaxScore", false,
                 "5. scoreDataParam 0 --> ", done, [this, leaderboardID, done] {
                     LoadMaxScore(leaderboardID, LeaderboardCollection::Public, LeaderboardTimeSpan::AllTime, done);
                 });
}

// The end of the chain: no test for the local player or for validity, so the player can be the
// answer here, and an empty list still reaches `done`. Callers must check the list themselves.
void GoogleGamesLeaderBoardMinigame::LoadMaxScore(const std::string& leaderboardID, LeaderboardCollection collection,
                                                  LeaderboardTimeSpan span, ScoresDone done) const {
    LoadScores(leaderboardID, LeaderboardStart::TopScores, 1, collection, span,
               [this, done = std::move(done)](const LeaderboardScores& scores) {
                   LogTestScore("6.0 LoadMaxScore", &scores);
                   if (!scores.scores.empty()) {
                       engine::Log::Info("6. scoreDataParam 0 --> " + scores.scores.front().userID, kCategory);
                   } else {
                       engine::Log::Info("7. scoreDataParam NONE MAX --> " + TextForm(scores), kCategory);
                   }
                   if (done) done(scores);
               });
}

// Runs the whole best-player chain first and then looks up the profile of the entry it settled on.
// A profile that is not found gives no user together with the real score, unlike the -1 for no
// entry at all.
void GoogleGamesLeaderBoardMinigame::ForceLoadSocialTodayMaxScore(const std::string& leaderboardID,
                                                                  UserScoreDone done) const {
    ForceLoadSocialTodayMaxScore(leaderboardID, ScoresDone([this, done = std::move(done)](const LeaderboardScores& scores) {
        if (!scores.valid || scores.scores.empty()) {
            if (done) done(std::nullopt, -1);
            return;
        }
        const LeaderboardScore& best = scores.scores.front();
        if (best.userID.empty()) return;
        engine::Log::Info("A. ForceLoadSocialTodayMaxScore " + best.userID, kCategory);
        // The score is copied into the callback because `best` refers into a list that need not
        // outlive this one.
        LoadUser(best.userID, [done, value = best.value](std::optional<GamesUserProfile> user) {
            if (done) done(std::move(user), value);
        });
    }));
}

// Asks for five entries around the player and walks them from the back, relying on the list
// running from best to lowest. With 900, 700, 500, 300 and a running score of 450, it passes 300
// and stops at 500. `next` must be set, as it is called unchecked.
void GoogleGamesLeaderBoardMinigame::NextScoreStep(const std::string& leaderboardID, LeaderboardCollection collection,
                                                   std::int64_t userActualScore, std::string label, EntryDone done,
                                                   std::function<void()> next) const {
    LoadScores(leaderboardID, LeaderboardStart::PlayerCentered, 5, collection, LeaderboardTimeSpan::Daily,
               [this, userActualScore, label = std::move(label), done = std::move(done),
                next = std::move(next)](const LeaderboardScores& scores) {
                   LogTestScore(label, &scores);
                   if (scores.valid) {
                       // From the lowest up: the first one above the running score is the one just above it.
                       for (auto it = scores.scores.rbegin(); it != scores.scores.rend(); ++it) {
                           engine::Log::Info("**. User: --> " + it->userID + " score --> " + std::to_string(it->value),
                                             kCategory);
                           // Strictly above, so a tie is no target. The player's own better score
                           // from earlier today is skipped, and the search goes on upwards.
                           if (it->value > userActualScore && !IsLocalUser(&*it)) {
                               if (done) done(*it, TimeSpanToday);
                               return;
                           }
                       }
                   }
                   // Reached for an invalid or empty list and when nobody else in it is above the
                   // running score.
                   next();
               });
}

// The running score is captured by value, so later steps of the chain compare against the score at
// the time of asking, even if the run has moved on since.
void GoogleGamesLeaderBoardMinigame::ForceSocialTodayNextScore(const std::string& leaderboardID,
                                                               std::int64_t userActualScore, EntryDone done) const {
    NextScoreStep(leaderboardID, LeaderboardCollection::Social, userActualScore, "ForceSocialTodayNextScore", done,
                  [this, leaderboardID, userActualScore, done] {
                      LoadTodayNextScore(leaderboardID, userActualScore, done);
                  });
}

void GoogleGamesLeaderBoardMinigame::LoadTodayNextScore(const std::string& leaderboardID,
                                                        std::int64_t userActualScore, EntryDone done) const {
    NextScoreStep(leaderboardID, LeaderboardCollection::Public, userActualScore, "LoadTodayNextScore", done,
                  [this, leaderboardID, userActualScore, done] {
                      LoadWeekNextScore(leaderboardID, userActualScore, done);
                  });
}

// Last stage of the next-player chain, with up to three outcomes tried in order: an entry above
// the running score, the player's own entry, the all-time best. It differs from the daily steps in
// that the player's own higher score counts as a target: running at 200 with 350 this week, the
// player chases 350.
void GoogleGamesLeaderBoardMinigame::LoadWeekNextScore(const std::string& leaderboardID,
                                                       std::int64_t userActualScore, EntryDone done) const {
    LoadScores(
        leaderboardID, LeaderboardStart::PlayerCentered, 2, LeaderboardCollection::Public, LeaderboardTimeSpan::Weekly,
        [this, leaderboardID, userActualScore, done = std::move(done)](const LeaderboardScores& scores) {
            LogTestScore("LoadWeekNextScore", &scores);
            std::optional<LeaderboardScore> own;
            if (scores.valid) {
                for (auto it = scores.scores.rbegin(); it != scores.scores.rend(); ++it) {
                    engine::Log::Info("**. User: --> " + it->userID + " score --> " + std::to_string(it->value),
                                      kCategory);
                    if (it->value > userActualScore) {
                        if (done) done(*it, TimeSpanWeek);
                        return;
                    }
                    // Only reached for entries at or below the running score. It takes a copy, so
                    // the changes below leave the list alone, and testing `own` first spares
                    // further lookups once it is found.
                    if (!own && IsLocalUser(&*it)) own = *it;
                }
            }
            engine::Log::Info("NO SE HA ENCONTRADO NEXT SCORE, ponemos el nuestro", kCategory);
            if (own) {
                // Nobody above: the player chases their own score.
                own->value = userActualScore;
                // The text has to follow the changed value. With a running score of 500 and a
                // weekly entry of 420, the entry goes out as 500 with its old rank.
                own->formattedValue = std::to_string(userActualScore);
                if (done) done(own, TimeSpanWeek);
                return;
            }
            engine::Log::Info("NO SE HA ENCONTRADO nuestro SCORE, ponemos el top de los tops", kCategory);
            // Neither a higher entry nor the player's own was found, or the list was invalid. The
            // running score plays no part any more, so the answer may lie below it.
            LoadScores(leaderboardID, LeaderboardStart::TopScores, 1, LeaderboardCollection::Public,
                       LeaderboardTimeSpan::AllTime, [this, done](const LeaderboardScores& top) {
                           LogTestScore("AA. ForceLoadSocialTodayMaxScore", &top);
                           if (top.valid && !top.scores.empty() && !IsLocalUser(&top)) {
                               engine::Log::Info("BB. scoreDataParam 0 --> " + top.scores.front().userID, kCategory);
                               if (done) done(top.scores.front(), TimeSpanAllTime);
                           } else if (done) {
                               // Nobody to show: said, so the panel can hide instead of waiting.
                               done(std::nullopt, TimeSpanNone);
                           }
                       });
        });
}

// Two queries in a row: the chain finds an entry, then LoadUser fetches its profile. With no entry
// both score and span are -1; with an entry but no profile, the user is none while score, entry
// and span are still real.
void GoogleGamesLeaderBoardMinigame::LoadNextUser(const std::string& leaderboardID, std::int64_t userActualScore,
                                                  NextUserDone done) const {
    ForceSocialTodayNextScore(
        leaderboardID, userActualScore,
        [this, done = std::move(done)](std::optional<LeaderboardScore> entry, int timeSpan) {
            if (!entry || entry->userID.empty()) {
                engine::Log::Error("THERE IS NOT ANY NEXT USER", kCategory);
                if (done) done(std::nullopt, -1, entry, TimeSpanNone);
                return;
            }
            // The entry is captured by copy and was checked above, so reading its value in the
            // later callback needs no further test.
            LoadUser(entry->userID, [done, entry, timeSpan](std::optional<GamesUserProfile> user) {
                if (done) done(std::move(user), entry->value, entry, timeSpan);
            });
        });
}

void GoogleGamesLeaderBoardMinigame::LoadUsers(const std::string& userID, UsersDone done) const {
    GamesServiceClient* client = Client();
    if (!client) {
        if (done) done({});
        return;
    }
    client->LoadUsers({userID}, [done = std::move(done)](std::vector<GamesUserProfile> users) {
        if (done) done(users);
    });
}

// `userID` is captured by value since the caller's string may be gone when the answer arrives. The
// returned list is searched for that ID instead of taking its first profile.
void GoogleGamesLeaderBoardMinigame::LoadUser(const std::string& userID, UserDone done) const {
    LoadUsers(userID, [userID, done = std::move(done)](const std::vector<GamesUserProfile>& users) {
        if (done) done(FindUser(users, userID));
    });
}

// Returns a copy, so the result stays valid after the list is gone. The match is exact and the
// first one wins.
std::optional<GamesUserProfile> GoogleGamesLeaderBoardMinigame::FindUser(const std::vector<GamesUserProfile>& users,
                                                                         const std::string& userID) {
    for (const GamesUserProfile& user : users) {
        if (user.id == userID) return user;
    }
    return std::nullopt;
}

void GoogleGamesLeaderBoardMinigame::LogTestScore(const std::string& text, const LeaderboardScores* scores) const {
    if (!scores || !scores->valid || scores->scores.empty()) return;
    // The index is unsigned, so it is tested before being lowered: 3 entries give 2, 1, 0 and then
    // stop. A test for `i >= 0` would always hold.
    for (std::size_t i = scores->scores.size(); i-- > 0;) {
        const LeaderboardScore& entry = scores->scores[i];
        engine::Log::Info(text + " LTScore. scoreDataParam [" + std::to_string(i) + "] ID: " + entry.userID + " --> " +
                              std::to_string(entry.value) + " = " + entry.formattedValue +
                              "RANK = " + std::to_string(entry.rank) + " tostring " + TextForm(entry),
                          kCategory);
    }
}
