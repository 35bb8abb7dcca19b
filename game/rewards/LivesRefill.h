#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/time/Instant.h"
#include "game/inventory/ORBPackageable.h"

/// Lives that come back by themselves: while the player has fewer than the starting number, one
/// comes back at the end of each wait, also while the game is closed; coming back after several
/// waits gives one life per wait passed, up to the starting number.
///
/// The moment of the next life is kept in the saved game as universal time, so the change to and
/// from summer time neither gives nor takes an hour. A clock set back leaves a wait no longer
/// than one wait from now.
class LivesRefill : public engine::Component {
public:
    /// Saved-game key (string, seconds since 1970 UTC) of the moment the next life comes back.
    static constexpr const char* NEXT_LIFE_KEY = "LRNL";
    /// Remote setting: seconds a life takes to come back.
    static constexpr const char* WAIT_SETTING = "lifeWaitSeconds";
    static constexpr int DEFAULT_WAIT_SECONDS = 20 * 60;
    /// Remote waits outside these bounds are held at them.
    static constexpr int SHORTEST_WAIT_SECONDS = 10;
    static constexpr int LONGEST_WAIT_SECONDS = 7 * 24 * 3600;

    engine::Handle<ORBPackageable> lives;
    /// Lives come back up to this many.
    float startLives = 5.0f;

    /// Told each time lives came back, with how many.
    engine::EventList<int> onLivesRegained;

    /// Gives back the lives that are due and keeps the next moment; done each frame.
    void Refill();
    /// Seconds until the next life comes back; none while lives are full.
    std::optional<double> SecondsToNextLife() const;
    /// "mm:ss" until the next life (hours in front from one hour on); empty while lives are full.
    std::string CountdownText() const;
    /// The wait of one life, from the remote settings.
    int WaitSeconds() const;
    /// Real seconds until the countdown text changes, or negative when it will not by itself.
    double SecondsUntilNextChange() const;

protected:
    void OnEnable() override { Refill(); }
    void OnUpdate() override { Refill(); }

private:
    std::optional<std::int64_t> StoredNext() const;
    void StoreNext(std::int64_t unixSeconds);
    std::int64_t NowUnixSeconds() const;
};
