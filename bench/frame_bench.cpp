// Frames of the game at 720x1280, each beside the least a frame can cost:
// - a frame of the gameplay screen (logic and drawing) headless, against one that only clears and
//   presents: the level shown and settled, which is the typical frame (the player reads the
//   question), and frames of running animations: a heart lost (a small part of the screen
//   moves) and the fade between levels, out (the whole level fades) and in (it also grows);
// - the same settled frame in a real window (skipped without a display), against a window frame
//   that clears the frame picture and presents it the way the game presents its frames;
// - start-up, on a new saved game, to the first drawn frame of the main menu and to the first
//   frame that shows the first level's content (its picture and answers), against a bare SDL
//   renderer that draws one empty frame; headless, and in a real window (skipped without a
//   display) against a bare window that presents one cleared frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Display.h"
#include "app/SdlSession.h"
#include "engine/animation/Animator.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIScreen.h"
#include "game/core/VFTFillLevelInfo.h"

namespace {

std::filesystem::path DataDir() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vf-frame-bench-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return dir;
}

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

app::AppOptions Options(bool headless) {
    app::AppOptions options;
    options.headless = headless;
    options.dataDir = DataDir();
    options.language = "en";
    options.assetsDir = VF_BINARY_DIR "/assets";
    return options;
}

/// Frames of a started game from the main menu until a frame draws the first level: the menu takes
/// taps once it has faded in, then Play is tapped. False when the level never shows.
bool PlayFromMenu(app::App& game) {
    // The menu takes taps once it has faded in.
    for (int i = 0; i < 10; ++i) game.RunFrame();
    auto* play = game.GetWorld().Scenes().FindObject("PlayButton");
    if (play) play->GetComponent<engine::Button>()->Click();
    for (int i = 0; i < 60; ++i) {
        game.RunFrame();
        if (game.GetWorld().Scenes().FindObject("Level")) return true;
    }
    return false;
}

/// The level's picture and answers are filled in (a short wait after its card shows).
bool LevelContentShown(app::App& game) {
    for (auto* fill : game.GetWorld().Scenes().FindComponents<VFTFillLevelInfo>()) {
        const engine::Text* answer = fill->answer1 ? fill->answer1->Text() : nullptr;
        if (fill->LevelData() && answer && !answer->GetText().empty()) return true;
    }
    return false;
}

/// PlayFromMenu, then frames until one has drawn the level's content.
bool PlayToLevelContent(app::App& game) {
    if (!PlayFromMenu(game)) return false;
    for (int i = 0; i < 120; ++i) {
        if (LevelContentShown(game)) return true;
        game.RunFrame();
    }
    return LevelContentShown(game);
}

/// In a window, frames follow the clock: Play is tapped on every frame until the menu takes it
/// (as soon as it has faded in), then frames until one has drawn the level's content. The level
/// waits a tenth of a second of real time before it fills in.
bool PlayToLevelContentInWindow(app::App& game) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        if (!game.GetWorld().Scenes().FindObject("Level")) {
            if (auto* play = game.GetWorld().Scenes().FindObject("PlayButton"))
                play->GetComponent<engine::Button>()->Click();
        } else if (LevelContentShown(game)) {
            return true;
        }
        if (!game.RunFrame()) return false;
    }
    return false;
}

/// The game started and in its first level, past the level's fade-in and tutorial.
std::unique_ptr<app::App> InFirstLevel(benchmark::State& state, bool headless = true) {
    if (!headless && !HasDisplay()) {
        state.SkipWithError("no display");
        return nullptr;
    }
    engine::StaticState::ResetAll();
    auto game = std::make_unique<app::App>(Options(headless), app::Script());
    if (!game->Start()) {
        state.SkipWithError(game->Error().c_str());
        return nullptr;
    }
    if (!PlayFromMenu(*game)) {
        state.SkipWithError("the first level is not shown");
        return nullptr;
    }
    for (int i = 0; i < 60; ++i) game->RunFrame();
    return game;
}

void BM_GamePlayFrame(benchmark::State& state) {
    auto game = InFirstLevel(state);
    if (!game) return;
    for (auto _ : state) game->RunFrame();
}
BENCHMARK(BM_GamePlayFrame)->Unit(benchmark::kMillisecond);

/// Frames while the animator of `object` plays `animation` again and again, restarted before it ends.
void AnimatedFrames(benchmark::State& state, const std::string& object, const std::string& animation) {
    auto game = InFirstLevel(state);
    if (!game) return;
    engine::Animator* animator = nullptr;
    for (auto* candidate : game->GetWorld().Scenes().FindComponents<engine::Animator>()) {
        if (candidate->Owner().Name() == object) animator = candidate;
    }
    if (!animator) {
        state.SkipWithError(("no animator on " + object).c_str());
        return;
    }
    // Left to its clip: no parameter sends it elsewhere (a heart is told to stay still).
    if (animator->HasParameter("reset", engine::Animator::ParameterType::Bool)) animator->SetBool("reset", false);
    constexpr int FramesPerPlay = 8;  // shorter than either animation at 60 frames a second
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % FramesPerPlay == 0) animator->Play(animation);
        game->RunFrame();
    }
}

void BM_GamePlayFrameHeartLost(benchmark::State& state) { AnimatedFrames(state, "Heart1", "Out"); }
BENCHMARK(BM_GamePlayFrameHeartLost)->Unit(benchmark::kMillisecond);

void BM_GamePlayFrameLevelFading(benchmark::State& state) { AnimatedFrames(state, "Level", "Out"); }
BENCHMARK(BM_GamePlayFrameLevelFading)->Unit(benchmark::kMillisecond);

/// The next level fading in while it grows to its size: what the fading level shows changes every frame.
void BM_GamePlayFrameLevelFadingIn(benchmark::State& state) { AnimatedFrames(state, "Level", "In"); }
BENCHMARK(BM_GamePlayFrameLevelFadingIn)->Unit(benchmark::kMillisecond);

void BM_ClearAndPresentFrame(benchmark::State& state) {
    app::SdlSession sdl(true);
    std::string error;
    auto display = app::Display::OpenOffscreen(engine::UIScreen::DefaultLogicalSize, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        display->BeginFrame({0, 0, 720, 1280});
        SDL_SetRenderDrawColor(display->Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(display->Renderer());
        display->EndFrame();
    }
}
BENCHMARK(BM_ClearAndPresentFrame)->Unit(benchmark::kMillisecond);

/// The settled level in a window: a still frame is stepped and listed, and not presented again.
void BM_WindowSettledFrame(benchmark::State& state) {
    auto game = InFirstLevel(state, false);
    if (!game) return;
    for (auto _ : state) game->RunFrame();
}
BENCHMARK(BM_WindowSettledFrame)->Unit(benchmark::kMillisecond);

/// A window frame with nothing on it: the frame picture cleared, copied into the window, presented.
void BM_WindowClearAndPresentFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    app::SdlSession sdl(false);
    std::string error;
    auto display = app::Display::OpenWindow("frame bench", engine::UIScreen::DefaultLogicalSize, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    const engine::Vector2 size = display->WindowSize();
    for (auto _ : state) {
        display->BeginFrame({0, 0, size.x, size.y});
        SDL_SetRenderDrawColor(display->Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(display->Renderer());
        display->EndFrame();
    }
}
BENCHMARK(BM_WindowClearAndPresentFrame)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;

/// Start-up of a fresh game (a new saved game each time) until `toFrame` has drawn the frame wanted.
void StartUp(benchmark::State& state, bool (*toFrame)(app::App&), bool headless = true) {
    if (!headless && !HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        std::filesystem::remove_all(DataDir() / "");
        std::filesystem::create_directories(DataDir());
        engine::StaticState::ResetAll();
        const auto start = Clock::now();
        {
            app::App game(Options(headless), app::Script());
            if (!game.Start()) {
                state.SkipWithError(game.Error().c_str());
                return;
            }
            if (!toFrame(game)) {
                state.SkipWithError("the frame never shows");
                return;
            }
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
}

/// To the first frame of the main menu, the first screen.
void BM_StartUpToMenuFrame(benchmark::State& state) {
    StartUp(state, [](app::App& game) { return game.RunFrame(); });
}
BENCHMARK(BM_StartUpToMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

/// To the first frame of the first level's card, the player tapping Play as soon as the menu lets them.
void BM_StartUpToLevelFrame(benchmark::State& state) { StartUp(state, PlayFromMenu); }
BENCHMARK(BM_StartUpToLevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

/// To the first frame that shows the level's picture and answers.
void BM_StartUpToLevelContent(benchmark::State& state) { StartUp(state, PlayToLevelContent); }
BENCHMARK(BM_StartUpToLevelContent)->UseManualTime()->Unit(benchmark::kMillisecond);

/// In a window, to the first frame of the main menu.
void BM_WindowStartUpToMenuFrame(benchmark::State& state) {
    StartUp(state, [](app::App& game) { return game.RunFrame(); }, false);
}
BENCHMARK(BM_WindowStartUpToMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

/// In a window, to the first frame that shows the level's picture and answers.
void BM_WindowStartUpToLevelContent(benchmark::State& state) { StartUp(state, PlayToLevelContentInWindow, false); }
BENCHMARK(BM_WindowStartUpToLevelContent)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A bare SDL program's first frame, as bench/bare_sdl first-frame draws it: one cleared frame
/// presented by the software renderer into an offscreen picture of the game's size, or in a
/// window of the game's window size by an accelerated renderer.
void BareFirstFrame(benchmark::State& state, bool window) {
    if (window && !HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Window* shown = nullptr;
        SDL_Surface* surface = nullptr;
        SDL_Renderer* renderer = nullptr;
        if (window) {
            shown = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 662, 1178, 0);
            if (shown) renderer = SDL_CreateRenderer(shown, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (!renderer) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (shown) SDL_DestroyWindow(shown);
        SDL_Quit();
    }
}

void BM_BareWindowFirstFrame(benchmark::State& state) { BareFirstFrame(state, true); }
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BareRendererFirstFrame(benchmark::State& state) { BareFirstFrame(state, false); }
BENCHMARK(BM_BareRendererFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
