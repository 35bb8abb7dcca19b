#pragma once

#include <optional>
#include <utility>

#include "engine/core/World.h"

namespace engine {

/// Asks the front end for the next frame. The front end may wait for input or a deadline while the
/// screen is still; something that changes the picture every frame by itself (an effect running)
/// asks here on each of its frames so the next one comes at once, and something that changes it
/// later by itself (a countdown's next second) asks for a frame by then.
class FrameRequests : public WorldService {
public:
    explicit FrameRequests(World& world) : time_(&world.GetTime()) {}

    void Request() { requested_ = true; }
    /// Whether a frame was asked for since the last call.
    bool Take() { return std::exchange(requested_, false); }

    /// Asks for a frame `seconds` of real time from now at the latest; the earliest ask wins.
    void RequestIn(double seconds) {
        const double at = time_->RealTime() + (seconds > 0 ? seconds : 0);
        if (!deadline_ || at < *deadline_) deadline_ = at;
    }
    /// The earliest moment asked for with RequestIn since the last call, in the world's real time
    /// (Time::RealTime), or none.
    std::optional<double> TakeDeadline() { return std::exchange(deadline_, std::nullopt); }

private:
    const Time* time_;
    bool requested_ = false;
    std::optional<double> deadline_;
};

}  // namespace engine
