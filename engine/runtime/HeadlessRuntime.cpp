/*
 * Builds a World on a hand-moved clock and a data folder, steps the two together and takes them
 * down in order. Step is the one place that runs frames; AdvanceRealTime and AdvanceGameTime call
 * it frame by frame until the world's own time reaches the target. The clock's ownership passes to
 * the world, so nothing may step or read it after Shutdown.
 */
#include "engine/runtime/HeadlessRuntime.h"

#include <cstdlib>
#include <string>

#include "engine/platform/Platform.h"

namespace engine {

namespace {
std::filesystem::path MakeTempDir() {
    // mkdtemp writes the chosen name over the X's, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "vantorflick-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path();
    return pattern;
}
}  // namespace

HeadlessRuntime::HeadlessRuntime() : HeadlessRuntime(Options{}) {}

HeadlessRuntime::HeadlessRuntime(Options options) {
    Log::SetEcho(options.echoLog);
    // Added before the world is built, so that lines logged during its construction are captured
    // too.
    Log::AddSink(capture_);
    if (options.dataDir.empty()) {
        dataDir_ = MakeTempDir();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options.dataDir;
        std::filesystem::create_directories(dataDir_);
    }
    auto clock = std::make_unique<ManualClock>(options.start, options.makeZone ? options.makeZone() : nullptr);
    // Taken before the move below, which leaves `clock` empty.
    clock_ = clock.get();
    WorldOptions worldOptions;
    worldOptions.dataDir = dataDir_;
    worldOptions.assetsDir = options.assetsDir;
    worldOptions.clock = std::move(clock);
    worldOptions.seed = options.seed;
    if (options.makePrefs) worldOptions.prefs = options.makePrefs(dataDir_);
    world_ = std::make_unique<World>(std::move(worldOptions));
    // A headless game never starts a browser or any other desktop program: they are only recorded.
    world_->Service<Platform>().SetOpener([](const std::string&) { return true; });
    world_->Service<Platform>().SetProgramRunner([](const DesktopProgram&) { return true; });
}

HeadlessRuntime::~HeadlessRuntime() {
    // The world goes first, while the sink still listens and its data folder still exists. After
    // Shutdown this does nothing.
    world_.reset();
    Log::RemoveSink(capture_);
    Log::SetEcho(true);
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void HeadlessRuntime::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code run in this frame already reads the new time.
        clock_->AdvanceSeconds(frameSeconds);
        world_->Step(frameSeconds);
    }
}

void HeadlessRuntime::AdvanceRealTime(double seconds, double frameSeconds) {
    // Sums of 1/60 can end a hair below a whole second; the small allowance prevents an extra
    // frame then.
    const double end = world_->GetTime().RealTime() + seconds - 1e-9;
    while (world_->GetTime().RealTime() < end) Step(1, frameSeconds);
}

// The scale is checked before each frame, so a game that pauses itself midway ends the loop early
// instead of hanging it.
void HeadlessRuntime::AdvanceGameTime(double seconds, double frameSeconds) {
    const double end = world_->GetTime().GameTime() + seconds - 1e-9;
    while (world_->GetTime().GameTime() < end && world_->GetTime().TimeScale() > 0) Step(1, frameSeconds);
}

std::filesystem::path HeadlessRuntime::Shutdown() {
    world_->Quit();
    world_.reset();
    // Giving up ownership keeps the destructor from deleting the folder.
    ownsDataDir_ = false;
    return dataDir_;
}

}  // namespace engine
