#pragma once

#include <cstdint>

namespace engine {

/// Frame time as the game sees it. Game time is scaled by the time scale; real time is not.
class Time {
public:
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    double DeltaTime() const { return deltaTime_; }
    double RealDeltaTime() const { return realDeltaTime_; }
    double TimeScale() const { return timeScale_; }
    /// Negative scales are clamped to 0 (a paused game).
    void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Frames completed so far; 0 during the first frame.
    std::int64_t FrameCount() const { return frameCount_; }

    /// True between BeginFrame and EndFrame.
    bool InFrame() const { return inFrame_; }

    /// Starts a frame that lasted `realSeconds`.
    void BeginFrame(double realSeconds) {
        inFrame_ = true;
        realDeltaTime_ = realSeconds < 0 ? 0 : realSeconds;
        deltaTime_ = realDeltaTime_ * timeScale_;
        realTime_ += realDeltaTime_;
        gameTime_ += deltaTime_;
    }
    void EndFrame() {
        inFrame_ = false;
        ++frameCount_;
    }

private:
    double gameTime_ = 0;
    double realTime_ = 0;
    double deltaTime_ = 0;
    double realDeltaTime_ = 0;
    double timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
