#pragma once

#include <string_view>

/// What the player is playing. Held class-wide by the game manager and never saved: every launch
/// starts in the normal mode.
enum class GameMode : int {
    NormalMode = 0,     ///< the level table, in order
    ChallengeMode = 1,  ///< the running challenge's prepared levels
    InfiniteMode = 2,   ///< endless: random levels, one wrong answer ends the run
    ChildMode = 3,      ///< endless, with films for children only
};

/// The mode's name as the log writes it ("InfiniteMode").
constexpr std::string_view GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::NormalMode:
            return "NormalMode";
        case GameMode::ChallengeMode:
            return "ChallengeMode";
        case GameMode::InfiniteMode:
            return "InfiniteMode";
        case GameMode::ChildMode:
            return "ChildMode";
    }
    return "Unknown";
}
