#pragma once

#include "engine/core/Component.h"
#include "engine/util/Vector2.h"

namespace engine {

/// A small 2D body: a velocity that gravity and impulses change, moving the RectTransform of its
/// scene object (its anchored position) while it is active. No collisions: enough for icons that
/// burst out and fall.
class Rigidbody2D : public Component {
public:
    enum class ForceMode {
        Force,    ///< a push over the next step: velocity += force / mass × step seconds
        Impulse,  ///< at once: velocity += force / mass
    };

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    /// How strongly the world's gravity pulls this body (0: it floats).
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale) { gravityScale_ = scale; }
    float Mass() const { return mass_; }
    /// Values that are not above 0 (and NaN) are ignored.
    void SetMass(float mass);
    /// The share of velocity kept per second (1: none is lost), clamped to 0..1.
    float VelocityKeptPerSecond() const { return kept_; }
    void SetVelocityKeptPerSecond(float kept);

    void AddForce(Vector2 force, ForceMode mode = ForceMode::Force);

    /// One step of `seconds` under `gravity` (Physics2D calls it).
    void Step(Vector2 gravity, float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 velocity_{};
    Vector2 pendingForce_{};
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float kept_ = 1.0f;
};

}  // namespace engine
