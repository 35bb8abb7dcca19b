#pragma once

#include <vector>

#include "engine/core/World.h"

/// Returns lists in random order.
class Randomizer {
public:
    /// A new list with the elements of `notRandomListParam` in random order (duplicates kept);
    /// the argument is not changed. Draws from the world's random numbers.
    template <class T>
    static std::vector<T> RandomizeList(const std::vector<T>& notRandomListParam) {
        std::vector<T> working = notRandomListParam;
        std::vector<T> result;
        result.reserve(working.size());
        auto& random = engine::World::Current().GetRandom();
        while (!working.empty()) {
            const int index = random.Range(0, static_cast<int>(working.size()));
            result.push_back(working[static_cast<std::size_t>(index)]);
            working.erase(working.begin() + index);
        }
        return result;
    }
};
