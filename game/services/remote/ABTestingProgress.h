#pragma once

#include <cstdint>

/// What the A/B switches need to know of the player's progress. The game manager provides it
/// (VFQABTesting::SetProgress), so the switches do not depend on how levels and modes are kept.
class ABTestingProgress {
public:
    virtual ~ABTestingProgress() = default;
    /// The stored normal-mode level (0: not started).
    virtual std::int64_t NormalLevel() const = 0;
    /// Whether the current mode is the infinite or the child mode.
    virtual bool InEndlessMode() const = 0;
};
