#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Seedable random numbers with the game's range rules: integer ranges include the minimum and
/// exclude the maximum, float ranges include both ends.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }

    /// In [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// In [min, max], both ends reachable; the arguments may come in either order.
    float Range(float min, float max);
    /// In [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace engine
