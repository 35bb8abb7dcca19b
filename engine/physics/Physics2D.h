#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/util/Vector2.h"

namespace engine {

class Rigidbody2D;

/// Moves the world's 2D bodies once per frame, before any component update, by the frame's game
/// time: gravity and the velocity change what impulses gave. Screen axes: y grows downwards, so
/// the default gravity pulls down and a burst upwards is an impulse with a negative y.
class Physics2D final : public WorldService {
public:
    /// Logical pixels per second squared.
    static constexpr Vector2 DefaultGravity{0.0f, 1800.0f};
    /// A longer frame (a hitch, a debugger stop) is stepped as this long, so bodies never jump.
    static constexpr double MaxStepSeconds = 0.1;

    explicit Physics2D(World& world);

    Vector2 Gravity() const { return gravity_; }
    void SetGravity(Vector2 gravity) { gravity_ = gravity; }

    /// Bodies join while they are active and enabled (Rigidbody2D does this itself).
    void Add(Rigidbody2D& body);
    void Remove(const Rigidbody2D& body);

    /// Advances every body by `seconds` (the frame calls it with its game-time delta).
    void Simulate(double seconds);

    void OnFrameBegin() override;

private:
    World& world_;
    Vector2 gravity_ = DefaultGravity;
    std::vector<Handle<Rigidbody2D>> bodies_;
};

}  // namespace engine
