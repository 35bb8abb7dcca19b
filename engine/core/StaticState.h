#pragma once

#include <functional>

namespace engine {

/// Class-wide (static) state of the game registers a reset here, so every test can start from
/// the state of a fresh launch with one call, whatever ran before it.
class StaticState {
public:
    using Reset = std::function<void()>;

    /// Registers `reset`; meant for a namespace-scope `StaticState::Registrar` object.
    static void Register(Reset reset);
    /// Runs every registered reset, in registration order.
    static void ResetAll();

    struct Registrar {
        explicit Registrar(Reset reset) { Register(std::move(reset)); }
    };
};

}  // namespace engine
