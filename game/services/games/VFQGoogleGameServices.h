#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "game/services/games/CounterAchievement.h"

/// The game's achievement rules and score posting on the games service. Streaks, answer times and
/// counters are kept in the saved game, so they go on counting while the player is signed out.
class VFQGoogleGameServices : public engine::Component {
public:
    // The games-service IDs of the game's achievements and leaderboards.
    std::string PERFECTION = "achievement_perfection";
    std::string HOSNEST_TRUTH = "achievement_honest_truth";
    std::string FASTER_THAN_LIGHT = "achievement_faster_than_light";
    std::string THE_END = "achievement_the_end";
    std::string LEADER_BOARD_ID = "leaderboard_levels";
    std::string LEADER_BOARD2_ID = "leaderboard_endless";

    static constexpr const char* LAST_TIME_SPINNED = "LTSACHI";
    static constexpr char SEPARATOR = ',';
    static constexpr int PREFECTION_TIMES = 30;
    static constexpr int FASTER_THAN_LIGHT_TIMES = 5;
    static constexpr float FASTER_THAN_LIGHT_TIME = 15.0f;

    engine::EventList<> onPerfectionComplete;
    engine::EventList<> onHonestTruthComplete;
    engine::EventList<> onFasterThanLightComplete;
    CounterAchievement spinThatWheel{"achievement_spin_that_wheel", 5, {}};
    CounterAchievement continue5{"achievement_continue_5", 5, {}};
    engine::EventList<> onTheEndComplete;
    CounterAchievement popular{"achievement_popular", 5, {}};
    CounterAchievement cinema3D{"achievement_cinema_3d", 10, {}};
    CounterAchievement walkOfFame{"achievement_walk_of_fame", 10, {}};
    /// Told of every score computed, with its leaderboard, whether or not it was sent.
    engine::EventList<std::int64_t, std::string> onScorePosted;

    static VFQGoogleGameServices* Instance();
    /// The last score computed by PostScore or AddScore.
    static int previousScore;

    void ResetCounters();
    void Continue();
    void TheEnd();
    void HonestTruth();
    void Cinema3D(int glassesAmount);
    void WalkOfFame(int starsAmount);
    void IncrementPopular();
    /// Counts days in a row at the roulette by calendar days, across months and years.
    void SpinThatWheel();
    void LevelComplete();
    /// Returns the new streak of right answers.
    int IncrementPerfection();
    void SaveLevelCompleteTime();
    void WrongAnswer() { ResetPerfection(); }
    void ResetPerfection();
    void ResetPreviousScore() { previousScore = 0; }
    /// The level as a score: ×100 plus a random tail in the normal mode, ×10 in the endless mode.
    int PostScore(int score);
    int AddScore(int scoreToAdd);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Unlock(const std::string& id, const engine::EventList<>& onComplete);
    void Send(int score, const std::string& leaderBoardID);
};
