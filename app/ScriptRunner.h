#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/InputRouter.h"
#include "app/Script.h"
#include "engine/core/World.h"

namespace app {

/// Plays a script as a player would: taps and keys go into SDL's event queue, so they take the
/// same road as the mouse and the keyboard; waits let frames of real time pass.
class ScriptRunner {
public:
    explicit ScriptRunner(Script script) : script_(std::move(script)) {}

    /// Runs the commands that are due, up to the next wait. `elapsed` is the real time since the
    /// previous frame, which counts towards a running wait.
    void BeforeFrame(double elapsed, engine::World& world, const InputRouter& input);
    /// The screenshots asked for since the last call, to be written once the frame is drawn.
    std::vector<std::string> TakeScreenshots();

    /// What moves the game's clock for `clock` commands; without it they do nothing.
    void SetClockMover(std::function<void(double seconds)> mover) { moveClock_ = std::move(mover); }

    bool HasCommands() const { return !script_.Empty(); }
    bool Finished() const { return next_ >= script_.Commands().size() || !error_.empty(); }
    /// Why the script stopped early (a tap on an object that is not there); empty otherwise.
    const std::string& Error() const { return error_; }

private:
    void Tap(const ScriptCommand& command, engine::World& world, const InputRouter& input);

    Script script_;
    std::size_t next_ = 0;
    double waitLeft_ = 0;
    std::vector<std::string> screenshots_;
    std::string error_;
    std::function<void(double)> moveClock_;
};

}  // namespace app
