/*
 * Drives the panel that shows the next player to beat during a run: a repeating update asks for
 * that player, and the answer fills in the name, score, slider maximum and time span. Scores
 * reported in between move the slider and raise an event when the target is passed. The two paths
 * meet in actualNextScore, which an answer sets and ReportScore compares against.
 */
#include "game/services/games/GoogleGamesLeaderBoardMinigameUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/VFTGameManager.h"

namespace {
constexpr std::string_view kCategory = "games";
}

void GoogleGamesLeaderBoardMinigameUI::OnEnable() {
    // The panel is shown again for every run, and every run chases from 0.
    userActualScore = 0;
    // Cleared before the base class is enabled, so that anything it starts sees no score from the
    // last run.
    actualNextScore = 0;
    previousUserScore = 0;
    UIParentLeatherBoardMinigame::OnEnable();
    if (scoreSlider) scoreSlider->SetMinValue(0.0f);
    if (userScore) {
        if (auto* translated = userScore->Owner().GetComponent<ORBUITranslatedText>()) translated->Translate();
    }
    if (spanTimeText) spanTimeText->SetTranslationKey(BLANK);
    if (VFTGameManager::GetGameMode() != GameMode::InfiniteMode) Owner().SetActive(false);
}

void GoogleGamesLeaderBoardMinigameUI::UpdateUI(bool loadNextUser) {
    if (loadNextUser) LoadNextUser();
    if (updateUISeconds > 0.0f) {
        // Drops the waiting call first, so an extra direct call restarts the interval and does not
        // leave two timers running. An interval of 0 or less means no repeat.
        CancelInvoke("UpdateUI");
        Invoke("UpdateUI", updateUISeconds, [this] { UpdateUI(); });
    }
}

void GoogleGamesLeaderBoardMinigameUI::LoadNextUser() {
    const int query = NextQuery();
    leaderBoardMinigame->LoadNextUser(
        leaderBoardID, userActualScore,
        [self = engine::Handle<GoogleGamesLeaderBoardMinigameUI>(this), query](
            std::optional<GamesUserProfile> user, std::int64_t score, std::optional<LeaderboardScore> entry,
            int timeSpan) {
            // The answer can arrive after the panel has gone or once this query is no longer
            // wanted, so both are checked before anything is touched.
            if (!self || !self->Wants(query)) return;
            if (!user) {
                engine::Log::Info("THERE IS NO **NEXT** USER", kCategory);
                self->ShowInfoPanel(false);
                return;
            }
            self->actualNextScore = score;
            self->ShowInfoPanel(true);
            // The profile is moved away here, which is why the name below is read from nextUser.
            self->ShowUser(std::move(*user));
            if (self->nextUserName) {
                self->nextUserName->SetText(std::to_string(entry ? entry->rank : 0) + ". " + self->nextUser->userName);
            }
            if (self->nextUserScore) self->nextUserScore->SetText(std::to_string(score));
            if (self->scoreSlider) self->scoreSlider->SetMaxValue(static_cast<float>(score));
            self->SetTimeSpanText(timeSpan);
        });
}

void GoogleGamesLeaderBoardMinigameUI::ReportScore(std::int64_t scoreUpdated) {
    // Only a score strictly above the target counts: against 500, a report of 500 does nothing
    // here, while 510 raises the slider's minimum to 510. The target itself stays until a query
    // answers.
    if (actualNextScore < scoreUpdated) {
        previousUserScore = scoreUpdated;
        if (scoreSlider) scoreSlider->SetMinValue(static_cast<float>(scoreUpdated));
        OnUserDefeated.Invoke();
    }
    UpdateSlider(scoreUpdated);
    OnScoreReported.Invoke();
    if (userScore) userScore->SetText(std::to_string(scoreUpdated));
}

void GoogleGamesLeaderBoardMinigameUI::UpdateSlider(std::int64_t value) {
    if (scoreSlider) scoreSlider->SetValue(static_cast<float>(value));
}

// Today and none both end up with the blank key; only the week and all-time spans get a text.
void GoogleGamesLeaderBoardMinigameUI::SetTimeSpanText(int timeSpan) {
    if (!spanTimeText) return;
    const char* key = BLANK;
    if (timeSpan == GoogleGamesLeaderBoardMinigame::TimeSpanWeek) key = WEEK;
    if (timeSpan == GoogleGamesLeaderBoardMinigame::TimeSpanAllTime) key = ALL;
    spanTimeText->SetTranslationKey(key);
}
