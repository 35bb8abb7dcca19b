/*
 * Feeds a parsed script into the running game, a batch of commands at a time. BeforeFrame first
 * pays the frame's time into a running wait, then runs commands until the next wait, the end or an
 * error. Taps and keys leave through the InputRouter, while screenshot names pile up until
 * TakeScreenshots collects them.
 */
#include "app/ScriptRunner.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEntry.h"

namespace app {

namespace {
/// Waits end within this much of their time, so sums of frame times do not cost an extra frame.
constexpr double WaitSlack = 1e-6;
}  // namespace

void ScriptRunner::BeforeFrame(double elapsed, engine::World& world, const InputRouter& input) {
    if (waitLeft_ > 0) {
        // With frames of 1/60 s, "wait 0.5" ends on the 30th frame even if rounding leaves a
        // sliver. Time beyond the wait is dropped, not taken off the next one.
        waitLeft_ -= elapsed;
        if (waitLeft_ > WaitSlack) return;
        waitLeft_ = 0;
    }
    while (!Finished()) {
        // The index moves on before the command runs, so no command runs twice. A failed Tap sets
        // error_, which makes Finished() true and ends the loop.
        const ScriptCommand& command = script_.Commands()[next_++];
        switch (command.kind) {
            case ScriptCommand::Kind::TapObject:
                Tap(command, world, input);
                break;
            case ScriptCommand::Kind::TapPoint:
                input.PushTap(command.point);
                break;
            case ScriptCommand::Kind::Wait:
                waitLeft_ = command.seconds;
                // "wait 0" does not give up the frame; the next command runs at once.
                if (waitLeft_ > WaitSlack) return;
                break;
            case ScriptCommand::Kind::Screenshot:
                screenshots_.push_back(command.name);
                break;
            case ScriptCommand::Kind::Clock:
                if (moveClock_) moveClock_(command.seconds);
                break;
            case ScriptCommand::Kind::Back:
                input.PushBackKey();
                break;
            case ScriptCommand::Kind::Type:
                world.Service<engine::TextEntry>().Type(command.name);
                break;
            case ScriptCommand::Kind::Quit:
                input.PushQuit();
                // Skips whatever follows, so Finished() holds from here on.
                next_ = script_.Commands().size();
                return;
        }
    }
}

void ScriptRunner::Tap(const ScriptCommand& command, engine::World& world, const InputRouter& input) {
    const engine::SceneObject* object = world.Scenes().FindObject(command.name);
    const engine::RectTransform* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) {
        error_ =
            "script line " + std::to_string(command.line) + ": nothing on screen named '" + command.name + "' to tap";
        return;
    }
    const auto corners = rect->WorldCorners();
    // Halfway between opposite corners is the centre, even for a turned rectangle: (10, 20) and
    // (110, 60) give (60, 40).
    input.PushTap((corners[0] + corners[2]) * 0.5f);
}

std::vector<std::string> ScriptRunner::TakeScreenshots() {
    std::vector<std::string> taken;
    // The swap leaves the member empty, so each request is handed out once.
    taken.swap(screenshots_);
    return taken;
}

}  // namespace app
