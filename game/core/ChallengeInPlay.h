#pragma once

/// The challenge the game manager is playing, as far as winning and losing it goes: the prize it
/// credits, the attempts left after a loss, and its time-left timer, which ends with the challenge.
/// The challenge screens hand one over when a challenge starts (the catalogue's row with its timer).
class ChallengeInPlay {
public:
    virtual ~ChallengeInPlay() = default;

    // The prize, in items.
    virtual int Hearts() const = 0;
    virtual int Stars() const = 0;
    /// Help items.
    virtual int Share() const = 0;
    virtual int Glasses() const = 0;
    /// Attempts left beyond the current one.
    virtual int RepeatFail() const = 0;
    /// Runs the challenge's time-left timer out now.
    virtual void ForceTimeUp() = 0;
};
