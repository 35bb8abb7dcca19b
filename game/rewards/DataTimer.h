#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

/// A countdown kept in the saved game under a key K, so it runs on while the game is closed.
///
/// Time is counted in clock seconds: the whole seconds of the local wall clock since year 1,
/// reduced modulo 10,000,000 and held as a float. K holds the target in those units (now + wait,
/// not reduced). Because the reduced seconds fall back to 0 every 10,000,000 s (about 116 days),
/// a target written by this timer is also kept unreduced, as whole seconds since year 1, under
/// K + "timerTarget"; the time left is read from that one whenever it is there, and from K only
/// for countdowns started before it existed.
///
/// Keeps no state but the run-out callback; every operation reads and writes the store of the
/// current world (or of the world it was given).
class DataTimer {
public:
    static constexpr const char* TIMER_KEY_WAS_POSITIVE = "timerKeyWasPositive";
    static constexpr const char* TIMER_PRIZE = "timerPrize";
    /// Suffix of the unreduced target (whole seconds since year 1, in decimal).
    static constexpr const char* TIMER_TARGET = "timerTarget";
    static constexpr std::int64_t CLOCK_SECONDS_WRAP = 10'000'000;

    DataTimer() = default;
    explicit DataTimer(engine::World& world) : world_(&world) {}

    /// Told, with K, the first time a check sees a run of K over.
    std::function<void(const std::string&)> timeOver;

    float ActualSeconds() const;
    /// The stored target in clock seconds; the current clock seconds when there is none.
    float TargetTimeSeconds(const std::string& key) const;
    void StartDataTimer(const std::string& key, int seconds);
    /// Seconds left (negative once past, 0 if never started). Reads only.
    float UpdateTime(const std::string& key) const;
    /// Seconds left, as UpdateTime; marks the run as seen running while time is left, and
    /// reports its end once, on the first call that finds it over.
    float UpdateAndReport(const std::string& key);
    /// The time left as "mm:ss", or "hh:mm:ss" from one hour on (hours not folded into days).
    /// Reports a run-out like UpdateAndReport. With `greaterThanZero` it never goes below 00:00.
    std::string ToString(bool greaterThanZero, const std::string& key);
    /// The text for `secondsLeft` seconds, as ToString shows it.
    static std::string FormatSecondsLeft(float secondsLeft, bool greaterThanZero);
    /// Ends the run now; the next check reports it.
    void ForceTimeUp(const std::string& key);
    void SetTimerPrizeGotten(const std::string& key, int value);
    /// True when the prize of the last run was taken, or no run ever started.
    bool IsTimerPrizeGotten(const std::string& key) const;

private:
    engine::PreferenceStore& Prefs() const;
    /// The unreduced target, when this timer wrote one beside K.
    std::optional<std::int64_t> WholeTarget(const std::string& key) const;
    std::int64_t NowWholeSeconds() const;
    void WriteTarget(const std::string& key, std::int64_t wholeSeconds, float clockSeconds);

    engine::World* world_ = nullptr;
};
