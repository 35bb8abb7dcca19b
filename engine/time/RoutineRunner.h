#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class Component;

/// Resumes the world's routines. Each routine belongs to a host component and never outlives
/// its being enabled and active.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}

    RoutineHandle Start(Component& host, Routine routine);
    void Stop(const RoutineHandle& routine);
    void StopAll(const Component& host);
    bool IsRunning(const RoutineHandle& routine) const;
    std::size_t RunningCount() const;

    /// Resumes every routine whose wait is over (all kinds but end of frame).
    void ResumeFrame() { Resume(false); }
    /// Resumes the routines that wait for the end of the frame, after every update.
    void ResumeEndOfFrame() { Resume(true); }
    /// Real seconds from now until a routine may resume: 0 when one waits for a frame or a
    /// condition, infinity when none waits (or only on game time with the game paused).
    double SecondsToNextResume() const;

private:
    struct Entry {
        std::uint64_t id;
        Handle<Component> host;
        std::shared_ptr<Routine> routine;
        bool stopped = false;
    };

    void Resume(bool endOfFrame);
    /// Steps `routine` if its wait is over; returns true when it has finished.
    bool Step(Routine& routine, bool endOfFrame);
    /// Runs `routine` up to its next wait and starts that wait's clock.
    void Advance(Routine& routine);
    bool WaitOver(RoutineWait& wait, bool endOfFrame);
    double SecondsToResume(const Routine& routine) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
