#pragma once

#include "engine/ui/Slider.h"
#include "game/localisation/ORBUITranslatedText.h"
#include "game/services/games/UIParentLeatherBoardMinigame.h"

/// The endless run's panel of the next player to beat: their picture, rank, name and score, and a
/// slider that fills as the running score rises toward it. Passing it is a defeat, which the scene
/// celebrates before it asks for the next player. Outside the endless mode it switches itself off.
class GoogleGamesLeaderBoardMinigameUI : public UIParentLeatherBoardMinigame {
public:
    engine::Handle<engine::Text> userScore;
    engine::Handle<engine::Slider> scoreSlider;
    engine::Handle<ORBUITranslatedText> spanTimeText;
    engine::EventList<> OnUserDefeated;
    engine::EventList<> OnScoreReported;

    static constexpr const char* BLANK = "BLANK";
    static constexpr const char* WEEK = "WEEK";
    static constexpr const char* ALL = "ALL";

    void UpdateUI(bool loadNextUser) override;
    void UpdateUI() { UpdateUI(false); }
    void LoadNextUser();
    void ReportScore(std::int64_t scoreUpdated) override;
    void UpdateSlider(std::int64_t value);
    void SetTimeSpanText(int timeSpan);

protected:
    void OnEnable() override;
};
