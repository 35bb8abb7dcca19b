#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/runtime/HeadlessRuntime.h"

namespace testing_support {

/// Steps frames of `runtime` until `done` holds, at most `maxSeconds` of real time; false when it
/// never did. Transfers and file reads need real time, so each frame waits a moment first.
inline bool StepUntil(engine::HeadlessRuntime& runtime, const std::function<bool()>& done, double maxSeconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runtime.Step();
    }
    return true;
}

}  // namespace testing_support
