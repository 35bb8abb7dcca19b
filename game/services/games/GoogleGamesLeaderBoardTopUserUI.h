#pragma once

#include "game/services/games/UIParentLeatherBoardMinigame.h"

/// The panel of the best player of a leaderboard (the main menu's): picture, name and score.
class GoogleGamesLeaderBoardTopUserUI : public UIParentLeatherBoardMinigame {
public:
    engine::EventList<> OnUserDefeated;
    engine::EventList<> OnScoreReported;

    void UpdateUI(bool loadNextUser) override;
    void UpdateUI() { UpdateUI(false); }
    void LoadTopUser();
    void ReportScore(std::int64_t scoreUpdated) override;
};
