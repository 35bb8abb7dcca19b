#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <mutex>
#include <set>

#include "engine/time/Time.h"

namespace engine {

/// When the game needs its next frame. The front end draws only when something changed; between
/// changes it sleeps until input arrives or until the earliest frame asked for. The world knows by
/// itself about routines and delayed calls (a wait for the next frame, a condition, or a time) and
/// about components that have just been enabled; anything else that moves or counts down on its
/// own asks here:
/// - RequestFrame(): something is moving, draw the next frame too (an animator mid-clip calls it
///   every frame it plays);
/// - KeepFramesUntil(t) / KeepFramesFor(s): every frame until then (a fade driven by the clock);
/// - WakeAt(t) / WakeIn(s): one frame then, nothing before (a countdown's next second, an ad's
///   close button that appears after a few seconds).
/// Times are the world's real time (Time::RealTime()), which the time scale does not slow.
///
/// Wake() is the one call that is safe from any thread: a worker has a completion waiting for the
/// main thread (a web response, the save's writer), so the next frame should come at once.
class FrameSchedule {
public:
    static constexpr double Never = std::numeric_limits<double>::infinity();
    /// Wake-ups this close together are one.
    static constexpr double SameWakeSeconds = 0.001;
    /// The most wake-ups kept: past that, the latest is let go.
    static constexpr std::size_t MaxWakes = 64;

    explicit FrameSchedule(const Time& time) : time_(time) {}
    FrameSchedule(const FrameSchedule&) = delete;
    FrameSchedule& operator=(const FrameSchedule&) = delete;

    void RequestFrame() { pending_.store(true); }
    void KeepFramesUntil(double realTime);
    void KeepFramesFor(double seconds) { KeepFramesUntil(time_.RealTime() + seconds); }
    void WakeAt(double realTime);
    void WakeIn(double seconds) { WakeAt(time_.RealTime() + seconds); }

    /// From any thread: a frame is wanted at once, and a sleeping front end is woken.
    void Wake();
    /// How the front end is woken from another thread (an event pushed into its queue).
    void SetWaker(std::function<void()> waker);

    /// Real seconds from now until a frame asked for here: 0 for the next frame, Never for none.
    double SecondsToNext() const;
    /// At the start of each frame: requests this frame answers are done with.
    void BeginFrame();
    /// The wake-ups still to come.
    std::size_t WakeCount() const { return wakes_.size(); }

private:
    const Time& time_;
    std::atomic<bool> pending_{false};
    double keepUntil_ = -Never;
    std::set<double> wakes_;
    std::mutex wakerMutex_;
    std::function<void()> waker_;
};

}  // namespace engine
