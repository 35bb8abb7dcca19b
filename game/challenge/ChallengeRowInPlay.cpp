#include "game/challenge/ChallengeRowInPlay.h"

#include "game/rewards/DataTimer.h"

namespace Challenge {

// The menu's time-left timer counts under the challenge's ID and reports the end when it next
// looks, which ends the challenge there.
void ChallengeRowInPlay::ForceTimeUp() { DataTimer(world_).ForceTimeUp(row_.challengeID); }

}  // namespace Challenge
