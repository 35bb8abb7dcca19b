#include "engine/util/Random.h"

namespace engine {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
    return static_cast<int>(dist(engine_));
}

float Random::Range(float min, float max) {
    // Scale a 32-bit draw by its maximum so that both ends can come out.
    const double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace engine
