/*
 * Applies the achievement rules and turns game results into leaderboard scores. Simple triggers go
 * straight to Unlock or to a CounterAchievement, while the right-answer streak, the recent answer
 * times and the last wheel day are read from the world's prefs, updated and written back on each
 * event. Scores go through Send, which reports to the manager if there is one, tells the listeners
 * and keeps the result in the static previousScore, from which AddScore continues. The component
 * created last is the one Instance returns.
 */
#include "game/services/games/VFQGoogleGameServices.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/time/DateTime.h"
#include "engine/util/NumberText.h"
#include "game/core/VFTGameManager.h"
#include "game/services/games/GoogleGameServicesManager.h"

namespace {

// Both statics outlive a component, so the registrar below puts them back together; another static
// added here needs its own line there.
engine::Handle<VFQGoogleGameServices> g_instance;
const engine::StaticState::Registrar g_reset([] {
    g_instance = {};
    VFQGoogleGameServices::previousScore = 0;
});

/// Seconds with two decimals and a point, whatever the locale.
std::string TwoDecimals(double seconds) {
    // The point matters because SaveLevelCompleteTime joins these texts with commas: a decimal
    // comma would split one time into two. A value too long for the buffer becomes 0.00.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 2);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

// True means the caller must stop. Two of the IDs also serve as prefs keys, so their callers check
// before touching the prefs.
bool Refused(const std::string& id) {
    if (!id.empty()) return false;
    engine::Log::Error("An achievement without an ID is refused", "games");
    return true;
}

}  // namespace

int VFQGoogleGameServices::previousScore = 0;

VFQGoogleGameServices* VFQGoogleGameServices::Instance() { return g_instance.Get(); }

void VFQGoogleGameServices::OnCreate() {
    // A later component takes over from an earlier one, and creating it also starts the continue
    // counter again.
    g_instance = this;
    ResetCounters();
}

void VFQGoogleGameServices::OnDestroy() {
    // The check keeps an old component, destroyed after its successor was created, from clearing
    // the successor's registration.
    if (g_instance.Get() == this) g_instance = {};
}

void VFQGoogleGameServices::Unlock(const std::string& id, const engine::EventList<>& onComplete) {
    if (Refused(id)) return;
    if (auto* manager = GoogleGameServicesManager::Instance()) {
        // The list is captured by copy, so the answer can arrive after this component is gone.
        // Without a manager nothing is unlocked and the list is not run.
        manager->UnlockAchievement(id, [list = onComplete] { list.Invoke(); });
    }
}

void VFQGoogleGameServices::ResetCounters() { continue5.ResetAchievementTimes(); }
void VFQGoogleGameServices::Continue() { continue5.IncrementAchievementTimes(1); }
void VFQGoogleGameServices::TheEnd() { Unlock(THE_END, onTheEndComplete); }
void VFQGoogleGameServices::HonestTruth() { Unlock(HOSNEST_TRUTH, onHonestTruthComplete); }

// The amount is everything held now, as the finder passes it, not what was gained since the last
// call. The reset after the increment keeps one call's amount from being added to the next.
void VFQGoogleGameServices::Cinema3D(int glassesAmount) {
    cinema3D.IncrementAchievementTimes(glassesAmount);
    cinema3D.ResetAchievementTimes();
}

void VFQGoogleGameServices::WalkOfFame(int starsAmount) {
    walkOfFame.IncrementAchievementTimes(starsAmount);
    walkOfFame.ResetAchievementTimes();
}

void VFQGoogleGameServices::IncrementPopular() { popular.IncrementAchievementTimes(1); }

void VFQGoogleGameServices::SpinThatWheel() {
    auto& prefs = GetWorld().Prefs();
    const engine::DateTime now = GetWorld().GetClock().Now();
    const auto stored = engine::DateTime::Parse(prefs.GetString(LAST_TIME_SPINNED));
    // With no readable date the last spin is taken as yesterday, so a first spin counts as day
    // one.
    const engine::DateTime last = stored ? *stored : now.AddDays(-1);
    const std::int64_t days = last.CalendarDaysUntil(now);
    // Calendar days count, not hours: spins at 23:50 and at 00:10 the same night are one day apart
    // and add 1. A second spin on the same day gives 0 and changes no counter.
    if (days == 1) {
        spinThatWheel.IncrementAchievementTimes(1);
    } else if (days > 1) {
        spinThatWheel.ResetAchievementTimes();
    }
    prefs.SetString(LAST_TIME_SPINNED, now.ToString());
}

void VFQGoogleGameServices::LevelComplete() {
    IncrementPerfection();
    SaveLevelCompleteTime();
}

int VFQGoogleGameServices::IncrementPerfection() {
    if (Refused(PERFECTION)) return 0;
    auto& prefs = GetWorld().Prefs();
    // The achievement ID is also the prefs key of the streak, so a changed ID starts the streak
    // from 0.
    const int streak = prefs.GetInt(PERFECTION, 0) + 1;
    prefs.SetInt(PERFECTION, streak);
    // Equality unlocks once per streak: the 30th right answer does it, the 31st does not ask
    // again.
    if (streak == PREFECTION_TIMES) Unlock(PERFECTION, onPerfectionComplete);
    return streak;
}

void VFQGoogleGameServices::ResetPerfection() {
    if (!PERFECTION.empty()) GetWorld().Prefs().DeleteKey(PERFECTION);
}

void VFQGoogleGameServices::SaveLevelCompleteTime() {
    if (Refused(FASTER_THAN_LIGHT)) return;
    auto& prefs = GetWorld().Prefs();
    // The new time is compared with the stored ones below, so all of them must come from this same
    // clock.
    const double now = GetWorld().GetTime().RealTime();
    std::vector<double> times;
    const std::string stored = prefs.GetString(FASTER_THAN_LIGHT);
    if (!stored.empty()) {
        std::size_t from = 0;
        while (true) {
            const std::size_t at = stored.find(SEPARATOR, from);
            const std::string piece = stored.substr(from, at == std::string::npos ? std::string::npos : at - from);
            // A piece that is not a number becomes 0.0 and is then judged by its age like the
            // others.
            times.push_back(engine::ParseDouble(piece).value_or(0.0));
            if (at == std::string::npos) break;
            from = at + 1;
        }
    }
    times.push_back(now);
    std::string text;
    int kept = 0;
    for (const double t : times) {
        const double age = now - t;
        // Written as a negated range so that a NaN age is dropped too, as is a stored time later
        // than now. With 10.00,20.00,24.50 stored and now at 26, the ages are 16, 6, 1.5 and 0:
        // the first goes and three are kept.
        if (!(age >= 0.0 && age <= FASTER_THAN_LIGHT_TIME)) continue;
        if (kept > 0) text += SEPARATOR;
        text += TwoDecimals(t);
        ++kept;
    }
    prefs.SetString(FASTER_THAN_LIGHT, text);
    if (kept >= FASTER_THAN_LIGHT_TIMES) Unlock(FASTER_THAN_LIGHT, onFasterThanLightComplete);
}

void VFQGoogleGameServices::Send(int score, const std::string& leaderBoardID) {
    if (auto* manager = GoogleGameServicesManager::Instance()) manager->ReportScore(score, leaderBoardID);
    // Listeners run before previousScore changes, so one that reads it still finds the score
    // before this one.
    onScorePosted.Invoke(score, leaderBoardID);
    previousScore = score;
}

int VFQGoogleGameServices::PostScore(int score) {
    if (!GoogleGameServicesManager::Instance()) {
        // Without a manager the plain score is kept, with no factor and no random tail.
        previousScore = score;
        return score;
    }
    auto& random = GetWorld().GetRandom();
    switch (VFTGameManager::GetGameMode()) {
        case GameMode::InfiniteMode:
            score = score * 10 + random.Range(0, 10);
            Send(score, LEADER_BOARD2_ID);
            return score;
        case GameMode::NormalMode:
            // Level 12 becomes 1200 plus a tail below 100, so a higher level still ranks above a
            // lower one whatever the tail.
            score = score * 100 + random.Range(0, 99);
            Send(score, LEADER_BOARD_ID);
            return score;
        case GameMode::ChallengeMode:
        case GameMode::ChildMode:
            break;
    }
    previousScore = score;
    return score;
}

int VFQGoogleGameServices::AddScore(int scoreToAdd) {
    const GameMode mode = VFTGameManager::GetGameMode();
    if (!GoogleGameServicesManager::Instance() || (mode != GameMode::InfiniteMode && mode != GameMode::NormalMode)) {
        // Outside the two ranked modes, or without a manager, the running score starts again from
        // 0.
        previousScore = 0;
        return 0;
    }
    // The points are added to the score as it was last sent, factor and tail included: 1234 and 50
    // more send 1284.
    const int score = scoreToAdd + previousScore;
    Send(score, mode == GameMode::InfiniteMode ? LEADER_BOARD2_ID : LEADER_BOARD_ID);
    return score;
}
