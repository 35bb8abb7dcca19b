#include "app/App.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/graphics/PngCodec.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/UIScreen.h"
#include "game/services/remote/RemoteDocumentSource.h"
#include "scenes/AutoPlayer.h"
#include "scenes/NoticeBanner.h"
#include "scenes/SceneRegistry.h"

namespace app {

namespace {
constexpr double HeadlessFrameSeconds = 1.0 / 60.0;
/// A longer frame (a stall, a debugger) counts as this long, so timers do not leap.
constexpr double LongestFrameSeconds = 0.25;
/// A still window still looks in this often, for anything that changes without asking for frames.
constexpr double LongestIdleSeconds = 1.0;

/// Pushes an event of `type` (thread-safe), which wakes a loop waiting for events.
std::function<void()> Waker(std::uint32_t type) {
    return [type] {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    };
}

double SecondsSince(std::uint64_t counter) {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

App::App(AppOptions options, Script script) : options_(std::move(options)), script_(std::move(script)) {}

App::~App() { Finish(); }

bool App::Start() {
    sdl_ = std::make_unique<SdlSession>(options_.headless);
    if (!sdl_->Ok()) {
        error_ = sdl_->Error();
        return false;
    }
    const engine::Vector2 logical = engine::UIScreen::DefaultLogicalSize;
    display_ = options_.headless ? Display::OpenOffscreen(logical, error_)
                                 : Display::OpenWindow("Vantor Flick", logical, error_);
    if (!display_) return false;
    // Labels, stretched pictures and frames are large allocations. With a fixed threshold each is
    // mapped on its own and given back to the system when freed, rather than growing the heap,
    // which keeps the pages of everything once freed in it. Only from here on: a window's
    // graphics driver, just set up, allocates and frees many large blocks of its own, which would
    // each have been mapped and faulted in anew.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    vsync_ = display_->PresentsWithVsync();

    FontFiles fontFiles = FontFiles::FindInstalled();
    fontFiles.emojiStrikes = options_.assetsDir / "Interface" / "Emoji.strikes";
    fonts_ = std::make_unique<FontCache>(std::move(fontFiles));
    if (fonts_->Files().regular.empty()) {
        error_ = "the text font is missing: install fonts-dejavu-core (scripts/install-deps.sh)";
        return false;
    }
    renderer_ = std::make_unique<Renderer>(display_->Renderer(), *fonts_, display_->FrameSurface());

    std::error_code ignored;
    if (!options_.screenshotDir.empty() && !std::filesystem::create_directories(options_.screenshotDir, ignored) &&
        !std::filesystem::is_directory(options_.screenshotDir, ignored)) {
        error_ = "cannot make the screenshot folder " + options_.screenshotDir.string();
        return false;
    }

    engine::WorldOptions worldOptions;
    worldOptions.dataDir = options_.dataDir;
    worldOptions.assetsDir = options_.assetsDir;
    worldOptions.prefs = engine::SqlitePreferenceStore::ForDataDirOnLayer(options_.dataDir, options_.saveFileLayer);
    worldOptions.seed = options_.seed;
    std::unique_ptr<engine::Clock> base = std::make_unique<engine::SystemClock>();
    if (options_.fixedClockStart) {
        auto fixed = std::make_unique<engine::ManualClock>(*options_.fixedClockStart);
        fixedClock_ = fixed.get();
        base = std::move(fixed);
    }
    auto clock = std::make_unique<engine::ShiftedClock>(std::move(base), options_.clockOffsetSeconds);
    clock_ = clock.get();
    worldOptions.clock = std::move(clock);
    script_.SetClockMover([this](double seconds) { clock_->Shift(seconds); });
    world_ = std::make_unique<engine::World>(std::move(worldOptions));

    if (!options_.remoteAddress.empty()) world_->Service<RemoteDocumentSource>().SetAddress(options_.remoteAddress);
    auto& platform = world_->Service<engine::Platform>();
    if (!options_.language.empty()) platform.SetLanguageOverride(options_.language);
    platform.SetScreenCapture([this] { return display_->ReadFrame(); });
    for (const std::string& link : options_.links) platform.ReceiveLink(link);
    // A headless game never starts a browser or another desktop program: they are only recorded.
    if (options_.headless) {
        platform.SetOpener([](const std::string&) { return true; });
        platform.SetProgramRunner([](const engine::DesktopProgram&) { return true; });
    }
    // The sound card is opened once the first frame is on screen (see RunFrame), and only when
    // something is to be heard; headless, nothing is ever heard.
    if (!options_.headless) {
        auto mixer = std::make_unique<MixerAudioBackend>();
        mixer_ = mixer.get();
        world_->Service<engine::AudioListener>().SetBackend(std::move(mixer));
    }
    input_ = std::make_unique<InputRouter>(*world_, *display_);
    // Typing goes to the input field on screen; a window's clipboard can be pasted into it.
    if (!options_.headless) {
        world_->Service<engine::TextEntry>().SetClipboardReader([]() -> std::optional<std::string> {
            if (!SDL_HasClipboardText()) return std::nullopt;
            char* text = SDL_GetClipboardText();
            std::optional<std::string> pasted;
            if (text && *text) pasted = std::string(text);
            SDL_free(text);
            return pasted;
        });
        SDL_StartTextInput();
    }
    // Completions on other threads (web responses, the save's writer) wake a sleeping window.
    wakeEvent_ = SDL_RegisterEvents(1);
    if (!options_.headless && wakeEvent_ != static_cast<std::uint32_t>(-1)) {
        world_->Frames().SetWaker(Waker(wakeEvent_));
    }

    scenes::RegisterAll(world_->Scenes());
    const std::string start = scenes::StartSceneName(*world_);
    if (!world_->Scenes().LoadScene(start)) {
        error_ = "cannot load the first scene " + start;
        return false;
    }
    // Over every screen: the notices that tell the player when progress is at risk.
    scenes::NoticeBanner::Build(world_->Scenes().PersistentScene());
    if (options_.autoplay) StartAutoPlay(*options_.autoplay);
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

void App::StartAutoPlay(int levels) {
    auto& bot = world_->Scenes().PersistentScene().CreateObject("AutoPlayer").AddComponent<scenes::AutoPlayer>();
    bot.levelsToPlay = levels;
    if (options_.autoplayMode == "endless") bot.menuButton = "EndlessButton";
    if (options_.autoplayMode == "child") bot.menuButton = "ChildButton";
    // Headless time is the game's own: waiting for a life moves the clock on instead of the player.
    if (options_.headless) bot.passTime = [this](double seconds) { clock_->Shift(seconds); };
    bot.onReport.Add([](const std::string& line) {
        std::puts(line.c_str());
        std::fflush(stdout);
    });
    if (!options_.screenshotDir.empty()) {
        bot.onLevelAnswered.Add([this](int level) {
            char name[32];
            std::snprintf(name, sizeof name, "level-%03d", level);
            autoplayShots_.emplace_back(name);
        });
    }
    bot.onFinished.Add([this] { autoplayDone_ = true; });
}

double App::FrameSeconds() {
    if (options_.headless) return HeadlessFrameSeconds;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // Time slept waiting for a deadline counts in full; only the rest is held back after a stall.
    const double idle = std::min(std::exchange(idleSeconds_, 0.0), seconds);
    return idle + std::clamp(seconds - idle, 0.0, LongestFrameSeconds);
}

bool App::RunFrame() {
    const double seconds = FrameSeconds();
    script_.BeforeFrame(seconds, *world_, *input_);
    input_->Pump();
    if (input_->QuitAsked() || world_->QuitRequested()) {
        // Screenshots asked for just before a quit show the last frame drawn.
        for (const std::string& name : script_.TakeScreenshots()) WriteScreenshot(name);
        return false;
    }
    if (input_->Paused()) {
        // Minimised: nothing to draw; wait for the window to come back without spinning.
        SDL_WaitEventTimeout(nullptr, 100);
        return true;
    }
    // The sound card is opened from the frame after the first one shown, so that nothing holds
    // up the first picture.
    if (mixer_ && shown_ && !audioAllowed_) {
        audioAllowed_ = true;
        // It opens on a worker, which wakes the loop when the device is ready to be taken in.
        mixer_->Allow(wakeEvent_ != static_cast<std::uint32_t>(-1) ? Waker(wakeEvent_) : std::function<void()>{});
    }
    if (mixer_) mixer_->Poll();
    if (fixedClock_) fixedClock_->AdvanceSeconds(seconds);
    world_->Step(seconds);
    Draw();
    for (const std::string& name : script_.TakeScreenshots()) {
        if (!WriteScreenshot(name)) return false;
    }
    for (const std::string& name : std::exchange(autoplayShots_, {})) {
        if (!WriteScreenshot(name)) return false;
    }
    if (!script_.Error().empty()) {
        error_ = script_.Error();
        return false;
    }
    return !ShouldEnd();
}

void App::WaitForNextFrame() {
    double wait = world_->SecondsToNextFrame();
    // A frame that changed may be one of a run (anything that moves without telling): one more
    // frame looks. Scripts and --frames count frames, so they keep them coming.
    if (renderer_->LastRedrawn() || options_.frames || (script_.HasCommands() && !script_.Finished())) wait = 0.0;
    wait = std::min(wait, LongestIdleSeconds);
    // A presented frame waited for the display already where it has vsync.
    const double pace = presented_ && vsync_ ? 0.0 : HeadlessFrameSeconds - SecondsSince(lastCounter_);
    if (wait <= pace) {
        if (pace > 0.0) SDL_Delay(static_cast<Uint32>(pace * 1000.0));
        return;
    }
    const std::uint64_t before = SDL_GetPerformanceCounter();
    const double left = wait - SecondsSince(lastCounter_);
    if (left > 0.0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000.0)));
    idleSeconds_ += SecondsSince(before);
    // Woken by input soon after the last frame: still no more than 60 frames a second.
    const double early = HeadlessFrameSeconds - SecondsSince(lastCounter_);
    if (early > 0.0) SDL_Delay(static_cast<Uint32>(early * 1000.0));
}

bool App::ShouldEnd() const {
    if (world_->QuitRequested()) return true;
    if (options_.frames) return framesDrawn_ >= static_cast<std::uint64_t>(*options_.frames);
    if (options_.autoplay) return autoplayDone_;
    if (!options_.headless) return false;
    if (script_.HasCommands()) return script_.Finished();
    return framesDrawn_ >= static_cast<std::uint64_t>(DefaultHeadlessFrames);
}

void App::Draw() {
    const auto& screen = world_->Service<engine::UIScreen>();
    const Display::Frame frame = display_->PrepareFrame(screen.Viewport(display_->WindowSize()));
    if (renderer_->List(world_->Scenes(), screen.LogicalSize(), frame.pixels, frame.kept)) display_->TargetFrame();
    renderer_->Finish();
    ++framesDrawn_;
    // A window shows the last frame until it is presented again: an unchanged one is not.
    presented_ = options_.headless || renderer_->LastRedrawn() || input_->TakeWindowRedraw();
    if (!presented_) return;
    // Only the part redrawn goes to the window (none of it when the window only asked to be shown again).
    const SDL_Rect nothing{0, 0, 0, 0};
    const std::optional<SDL_Rect>& redrawn = renderer_->LastRedrawn();
    display_->EndFrame(redrawn ? &*redrawn : &nothing);
    shown_ = true;
}

engine::ScreenPixels App::ReadFrame() const { return display_ ? display_->ReadFrame() : engine::ScreenPixels{}; }

bool App::WriteScreenshot(const std::string& name) {
    const engine::ScreenPixels pixels = display_->ReadFrame();
    std::vector<engine::Color32> colours(pixels.rgba.size() / 4);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = {pixels.rgba[4 * i], pixels.rgba[4 * i + 1], pixels.rgba[4 * i + 2], pixels.rgba[4 * i + 3]};
    }
    const auto png = engine::PngCodec::Encode(pixels.width, pixels.height, colours);
    const std::filesystem::path file = options_.screenshotDir / (name + ".png");
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (png.empty() || !out) {
        error_ = "cannot write the screenshot " + file.string();
        return false;
    }
    engine::Log::Info("screenshot " + file.string(), "app");
    return true;
}

void App::Finish() {
    if (finished_ || !world_) return;
    finished_ = true;
    world_->Quit();
}

int App::Run() {
    if (!Start()) {
        engine::Log::Error(error_, "app");
        return 1;
    }
    while (RunFrame()) {
        if (!options_.headless) WaitForNextFrame();
    }
    // Without a script to ask for frames, the screenshot folder gets the last one.
    if (error_.empty() && !options_.screenshotDir.empty() && !script_.HasCommands() && framesDrawn_ > 0)
        WriteScreenshot("final");
    Finish();
    if (!error_.empty()) {
        engine::Log::Error(error_, "app");
        return 1;
    }
    return 0;
}

}  // namespace app
