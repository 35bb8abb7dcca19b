#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"

namespace engine {

/// A world with no display on a fresh data folder, stepped by hand: what every scene test and
/// the headless game run on. The folder is removed when the runtime ends.
class HeadlessRuntime {
public:
    struct Options {
        std::filesystem::path assetsDir;
        /// Builds the saved game in the data folder; an in-memory store when empty.
        std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& dataDir)> makePrefs;
        std::uint32_t seed = 1;
        DateTime start = DateTime::FromParts(2026, 12, 22, 12);
        /// The wall clock's zone (`start` is a reading in it); universal time when empty.
        std::function<std::unique_ptr<TimeZone>()> makeZone;
        /// Keep an existing data folder (a second launch of the same game) instead of a fresh one.
        std::filesystem::path dataDir;
        bool echoLog = false;
    };

    HeadlessRuntime();
    explicit HeadlessRuntime(Options options);
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;
    ~HeadlessRuntime();

    World& GetWorld() { return *world_; }
    CaptureSink& Captured() { return *capture_; }
    ManualClock& WallClock() { return *clock_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    static constexpr double FrameSeconds = 1.0 / 60.0;

    void Step(int frames = 1, double frameSeconds = FrameSeconds);
    /// Steps frames of real time until `seconds` have passed (game time moves by the time scale);
    /// the wall clock moves along.
    void AdvanceRealTime(double seconds, double frameSeconds = FrameSeconds);
    /// Steps frames until `seconds` of game time have passed (the time scale must not be 0).
    void AdvanceGameTime(double seconds, double frameSeconds = FrameSeconds);
    /// Moves only the calendar, as when the player comes back days later.
    void AdvanceClock(double seconds) { clock_->AdvanceSeconds(seconds); }

    /// Ends the world as a quit would, keeping the data folder for a second launch; returns it.
    std::filesystem::path Shutdown();

private:
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::shared_ptr<CaptureSink> capture_ = std::make_shared<CaptureSink>();
    ManualClock* clock_ = nullptr;
    std::unique_ptr<World> world_;
};

}  // namespace engine
