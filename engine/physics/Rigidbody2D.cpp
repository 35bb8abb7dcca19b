/*
 * Integrates one body's motion: forces gather in pendingForce_ until Step turns them into
 * velocity, then position. Enabling registers the body with the physics service that drives Step;
 * disabling removes it.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Rigidbody2D::SetMass(float mass) {
    // AddForce and Step divide by mass_, so it must stay above 0.
    if (mass > 0.0f) mass_ = mass;
}

void Rigidbody2D::SetVelocityKeptPerSecond(float kept) {
    if (std::isnan(kept)) return;
    kept_ = kept < 0.0f ? 0.0f : (kept > 1.0f ? 1.0f : kept);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode mode) {
    if (mode == ForceMode::Impulse) {
        velocity_ = velocity_ + force * (1.0f / mass_);
    } else {
        pendingForce_ = pendingForce_ + force;
    }
}

void Rigidbody2D::Step(Vector2 gravity, float seconds) {
    // Semi-implicit Euler: the velocity first, then the position with the new velocity.
    velocity_ = velocity_ + gravity * (gravityScale_ * seconds) + pendingForce_ * (seconds / mass_);
    pendingForce_ = {};
    // The power makes the loss independent of step length: at 0.25 kept, two 0.5 s steps halve the
    // velocity twice, like one 1 s step.
    if (kept_ < 1.0f) velocity_ = velocity_ * std::pow(kept_, seconds);
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + velocity_ * seconds);
    }
}

void Rigidbody2D::OnEnable() { GetWorld().Service<Physics2D>().Add(*this); }

void Rigidbody2D::OnDisable() {
    pendingForce_ = {};
    if (auto* physics = GetWorld().FindService<Physics2D>()) physics->Remove(*this);
}

}  // namespace engine
