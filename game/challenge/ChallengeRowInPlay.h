#pragma once

#include "game/challenge/ChallengeRow.h"
#include "game/core/ChallengeInPlay.h"

namespace engine {
class World;
}

namespace Challenge {

/// The catalogue's row of a challenge being played, as the game manager sees it: the prize, the
/// attempts left when it started, and its time-left timer (kept under the challenge's ID).
class ChallengeRowInPlay final : public ChallengeInPlay {
public:
    ChallengeRowInPlay(ChallengeRow row, engine::World& world) : row_(std::move(row)), world_(world) {}

    const ChallengeRow& Row() const { return row_; }

    int Hearts() const override { return row_.hearts; }
    int Stars() const override { return row_.stars; }
    int Share() const override { return row_.share; }
    int Glasses() const override { return row_.glasses; }
    int RepeatFail() const override { return row_.repeatFail; }
    void ForceTimeUp() override;

private:
    ChallengeRow row_;
    engine::World& world_;
};

}  // namespace Challenge
