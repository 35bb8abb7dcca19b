#pragma once

#include <memory>

#include "engine/core/StaticState.h"

namespace ORB::Patterns {

/// A plain (non-scene) object that exists once. The instance is made when the class is first
/// touched and lives for the whole process unless Clear() is called.
template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& instance = Slot();
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
    /// Forgets the instance; the next Instance() makes a fresh T.
    static void Clear() { Slot().reset(); }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance = [] {
            static const engine::StaticState::Registrar reset([] { Slot().reset(); });
            return std::make_unique<T>();
        }();
        return instance;
    }
};

}  // namespace ORB::Patterns
