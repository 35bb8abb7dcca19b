#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Display.h"
#include "app/FontCache.h"
#include "app/InputRouter.h"
#include "app/MixerAudioBackend.h"
#include "app/Renderer.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/SdlSession.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/time/ShiftedClock.h"

namespace app {

/// The running game: a world on the player's saved game, drawn into a window (or offscreen), fed
/// with the player's input.
///
/// In a window a frame is stepped and drawn when the game needs one (World::SecondsToNextFrame:
/// routines, animations, countdowns, completions from other threads) or input arrives, at most 60
/// a second, and presented only when its picture changed; in between the loop sleeps in
/// SDL_WaitEventTimeout, so a still screen costs next to nothing. Headless, every frame is stepped
/// at a fixed 1/60 s, as tests and scripts expect.
class App {
public:
    App(AppOptions options, Script script);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// Opens the display, fonts, sound and saved game and loads the first scene; false with
    /// Error() saying why.
    bool Start();
    /// One frame: script, input, step, draw, screenshots. False once the game should end.
    bool RunFrame();
    /// Window: sleeps until input arrives or the game next needs a frame, at most 60 a second.
    void WaitForNextFrame();
    /// Start, frames (each followed by WaitForNextFrame) until the end, quit (the saved game
    /// commits). The process's exit code.
    int Run();

    engine::World& GetWorld() { return *world_; }
    const std::string& Error() const { return error_; }
    std::uint64_t FramesDrawn() const { return framesDrawn_; }
    /// The last frame drawn (RGBA rows from the top); empty before the first.
    engine::ScreenPixels ReadFrame() const;

    /// Frames a headless game with neither a script nor --frames plays (one second).
    static constexpr int DefaultHeadlessFrames = 60;

private:
    /// The game plays `levels` levels by itself, printing a line per level.
    void StartAutoPlay(int levels);
    double FrameSeconds();
    void Draw();
    bool WriteScreenshot(const std::string& name);
    void Finish();
    bool ShouldEnd() const;

    AppOptions options_;
    ScriptRunner script_;
    std::unique_ptr<SdlSession> sdl_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<engine::World> world_;
    MixerAudioBackend* mixer_ = nullptr;         ///< the world's audio backend in a window
    bool shown_ = false;                         ///< a frame has been presented
    bool audioAllowed_ = false;                  ///< the mixer may open the sound card
    engine::ManualClock* fixedClock_ = nullptr;  ///< under the world's clock when it is fixed
    engine::ShiftedClock* clock_ = nullptr;      ///< the world's clock, moved by --clock-offset and scripts
    std::unique_ptr<InputRouter> input_;
    std::string error_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t lastCounter_ = 0;
    double idleSeconds_ = 0;       ///< slept since the last frame waiting for input or a deadline
    bool presented_ = false;       ///< the last frame was shown (it changed, or the window needed it)
    std::uint32_t wakeEvent_ = 0;  ///< pushed by other threads to wake the loop
    bool vsync_ = false;
    bool finished_ = false;
    std::vector<std::string> autoplayShots_;
    bool autoplayDone_ = false;
};

}  // namespace app
