/*
 * Drives coroutines by polling: each pass walks the entries, resumes those whose wait is over,
 * then drops the ended ones. Start and Step both go through Advance, which runs a coroutine to its
 * next co_await, where the awaiter leaves a RoutineWait in the promise, and stamps that wait with
 * its frame and due time. WaitOver later judges by those stamps. Stop and StopAll only set a flag,
 * so a routine may call them while it runs.
 */
#include "engine/time/RoutineRunner.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

RoutineHandle RoutineRunner::Start(Component& host, Routine routine) {
    if (!routine.Valid()) return {};
    // The rejected coroutine is destroyed without having run a line, since it starts suspended.
    if (!host.Owner().ActiveInHierarchy() || host.IsDestroyPending()) {
        Log::Error("Routine couldn't be started because the object '" + host.Name() + "' is inactive", "routines");
        return {};
    }
    auto entry = std::make_unique<Entry>(
        Entry{++nextId_, Handle<Component>(&host), std::make_shared<Routine>(std::move(routine))});
    const RoutineHandle handle(entry->id);
    // The entry lives on the heap, so this reference holds even when the routine's first stretch
    // starts others and entries_ grows.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // Like a plain call, a new routine runs at once up to its first wait.
    Advance(*ref.routine);
    return handle;
}

// An empty handle stops nothing: its id is 0 and ids start at 1.
void RoutineRunner::Stop(const RoutineHandle& routine) {
    for (auto& entry : entries_) {
        if (entry->id == routine.Id()) entry->stopped = true;
    }
}

void RoutineRunner::StopAll(const Component& host) {
    for (auto& entry : entries_) {
        if (entry->host.Get() == &host) entry->stopped = true;
    }
}

bool RoutineRunner::IsRunning(const RoutineHandle& routine) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return e->id == routine.Id() && !e->stopped && !e->routine->Done(); });
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return !e->stopped && !e->routine->Done(); }));
}

void RoutineRunner::Resume(bool endOfFrame) {
    // Routines started while resuming are appended and first considered by the next pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || !entry.host || entry.host->IsDestroyPending()) continue;
        // Keep the coroutine frame alive even if the routine stops itself while running.
        auto keep = entry.routine;
        if (Step(*keep, endOfFrame)) entry.stopped = true;
    }
    // Erasing waits until the loop is over, so the indices above stay valid.
    std::erase_if(entries_, [](const auto& e) { return e->stopped || !e->host || e->routine->Done(); });
}

// Works from the innermost child outwards: a parent goes on in the same pass in which its child
// ends.
bool RoutineRunner::Step(Routine& routine, bool endOfFrame) {
    if (routine.Done()) return true;
    RoutineWait& wait = routine.Coroutine().promise().wait;
    if (wait.kind == RoutineWait::Kind::Child) {
        auto child = wait.child;
        if (!Step(*child, endOfFrame)) return false;
    } else if (!WaitOver(wait, endOfFrame)) {
        return false;
    }
    Advance(routine);
    return routine.Done();
}

void RoutineRunner::Advance(Routine& routine) {
    routine.Coroutine().resume();
    if (routine.Done()) return;
    RoutineWait& wait = routine.Coroutine().promise().wait;
    // A wait begun between frames may end in the coming frame; one begun inside a frame may not.
    wait.armedFrame = time_.InFrame() ? time_.FrameCount() : time_.FrameCount() - 1;
    // Game time moves only in BeginFrame, so a wait of 0.5 begun at 10.2 ends in the first later
    // frame that reaches 10.7.
    if (wait.kind == RoutineWait::Kind::GameSeconds) wait.resumeAt = time_.GameTime() + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) wait.resumeAt = time_.RealTime() + wait.seconds;
    // The child also runs at once to its first wait. If it ends there, the parent still goes on
    // only when a later pass finds it done.
    if (wait.kind == RoutineWait::Kind::Child) Advance(*wait.child);
}

bool RoutineRunner::WaitOver(RoutineWait& wait, bool endOfFrame) {
    using Kind = RoutineWait::Kind;
    // Tested before the frame check, so a wait begun during the updates can end in the same frame.
    if (wait.kind == Kind::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // Every other wait lasts at least until the next frame.
    if (wait.armedFrame >= time_.FrameCount()) return false;
    switch (wait.kind) {
        case Kind::NextFrame:
            return true;
        case Kind::GameSeconds:
            return time_.GameTime() >= wait.resumeAt;
        case Kind::RealSeconds:
            return time_.RealTime() >= wait.resumeAt;
        case Kind::Until:
            return !wait.condition || wait.condition();
        case Kind::EndOfFrame:
        case Kind::Child:
            break;
    }
    return false;
}

double RoutineRunner::SecondsToNextResume() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        // Skips what Resume skips, so a dead entry asks for no frame.
        if (entry->stopped || !entry->host || entry->host->IsDestroyPending()) continue;
        soonest = std::min(soonest, SecondsToResume(*entry->routine));
        if (soonest <= 0.0) break;
    }
    return soonest;
}

double RoutineRunner::SecondsToResume(const Routine& routine) const {
    using Kind = RoutineWait::Kind;
    // A finished child needs a pass soon, to let its parent go on.
    if (routine.Done()) return 0.0;
    const RoutineWait& wait = routine.Coroutine().promise().wait;
    switch (wait.kind) {
        case Kind::GameSeconds:
            if (time_.TimeScale() <= 0.0) return std::numeric_limits<double>::infinity();
            // 3 game seconds left at scale 0.5 are 6 real seconds.
            return std::max(0.0, (wait.resumeAt - time_.GameTime()) / time_.TimeScale());
        case Kind::RealSeconds:
            return std::max(0.0, wait.resumeAt - time_.RealTime());
        case Kind::Child:
            return wait.child ? SecondsToResume(*wait.child) : 0.0;
        case Kind::NextFrame:
        case Kind::EndOfFrame:
        case Kind::Until:
            break;
    }
    return 0.0;
}

}  // namespace engine
