/*
 * Shows the leading player of a leaderboard and tells listeners when a reported score passes
 * theirs. UpdateUI(true) starts a query whose answer fills the panel, and the score kept from that
 * answer is what ReportScore compares against.
 */
#include "game/services/games/GoogleGamesLeaderBoardTopUserUI.h"

#include "engine/core/Log.h"

namespace {
constexpr std::string_view kCategory = "games";
}

void GoogleGamesLeaderBoardTopUserUI::UpdateUI(bool loadNextUser) {
    if (loadNextUser) LoadTopUser();
    if (updateUISeconds > 0.0f) {
        // Cancelling first leaves a single pending tick, however often UpdateUI is called.
        CancelInvoke("UpdateUI");
        Invoke("UpdateUI", updateUISeconds, [this] { UpdateUI(); });
    }
}

void GoogleGamesLeaderBoardTopUserUI::LoadTopUser() {
    const int query = NextQuery();
    leaderBoardMinigame->ForceLoadSocialTodayMaxScore(
        leaderBoardID, GoogleGamesLeaderBoardMinigame::UserScoreDone(
                           [self = engine::Handle<GoogleGamesLeaderBoardTopUserUI>(this), query](
                               std::optional<GamesUserProfile> user, std::int64_t score) {
                               // The answer comes later, so it is dropped if the panel has gone or
                               // Wants turns down the number taken for this query.
                               if (!self || !self->Wants(query)) return;
                               if (!user) {
                                   engine::Log::Info("THERE IS NO USER IN THE TOP", kCategory);
                                   self->ShowInfoPanel(false);
                                   return;
                               }
                               engine::Log::Info("LoadTopUser " + user->id, kCategory);
                               self->actualNextScore = score;
                               // ShowUser takes the profile over, so the labels below read the
                               // name from nextUser.
                               self->ShowUser(std::move(*user));
                               if (self->nextUserName) self->nextUserName->SetText(self->nextUser->userName);
                               if (self->nextUserScore) self->nextUserScore->SetText(std::to_string(score));
                           }));
}

void GoogleGamesLeaderBoardTopUserUI::ReportScore(std::int64_t scoreUpdated) {
    // Only a strictly higher score counts as a defeat; a tie just raises OnScoreReported.
    if (actualNextScore < scoreUpdated) {
        previousUserScore = scoreUpdated;
        OnUserDefeated.Invoke();
    }
    OnScoreReported.Invoke();
}
