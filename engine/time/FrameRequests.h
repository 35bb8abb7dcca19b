#pragma once

#include <utility>

#include "engine/core/World.h"

namespace engine {

/// Asks the front end for the next frame. The front end may wait for input or a deadline while the
/// screen is still; something that changes the picture every frame by itself (an effect running)
/// asks here on each of its frames so the next one comes at once.
class FrameRequests : public WorldService {
public:
    explicit FrameRequests(World&) {}

    void Request() { requested_ = true; }
    /// Whether a frame was asked for since the last call.
    bool Take() { return std::exchange(requested_, false); }

private:
    bool requested_ = false;
};

}  // namespace engine
