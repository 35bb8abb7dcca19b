#pragma once

#include <SDL.h>

#include <optional>
#include <utility>

#include "app/Display.h"
#include "engine/core/World.h"
#include "engine/util/Vector2.h"

namespace app {

/// Turns SDL events into the game's input: mouse and one finger into UIPointer presses, the
/// Escape and Android back keys into Platform::PressBack, focus and minimising into the world's
/// focus and pause, and closing the window into a quit. Scripts push ordinary SDL events, so a
/// scripted tap takes the very path of a mouse click.
class InputRouter {
public:
    InputRouter(engine::World& world, const Display& display) : world_(world), display_(display) {}

    /// Handles every waiting event.
    void Pump();
    void Handle(const SDL_Event& event);

    bool QuitAsked() const { return quit_; }
    /// Minimised or sent to the background: frames are neither stepped nor drawn.
    bool Paused() const { return paused_; }
    /// The window was shown, uncovered or resized since the last call: present it again.
    bool TakeWindowRedraw() { return std::exchange(windowRedraw_, false); }

    /// The window point that shows a logical point.
    engine::Vector2 LogicalToWindow(engine::Vector2 logical) const;
    /// Queues what a mouse click at a logical point makes: a move, a press and a release.
    void PushTap(engine::Vector2 logical) const;
    void PushBackKey() const;
    void PushQuit() const;

private:
    /// The logical point under a window point; outside the logical screen on the bars.
    engine::Vector2 ToLogical(engine::Vector2 window) const;
    void PointerDown(engine::Vector2 window);
    void PointerMove(engine::Vector2 window);
    void PointerUp(engine::Vector2 window);
    void SetPaused(bool paused);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    engine::Vector2 FingerToWindow(float x, float y) const;

    engine::World& world_;
    const Display& display_;
    bool quit_ = false;
    bool paused_ = false;
    bool windowRedraw_ = true;
    bool pointerDown_ = false;
    std::optional<SDL_FingerID> finger_;  ///< the finger that drives the pointer
};

}  // namespace app
