/*
 * Sends one impulse per activation, with x and y drawn separately when random.
 */
#include "game/ui/Apply2DForcesOnActivate.h"

#include "engine/core/World.h"

void Apply2DForcesOnActivate::OnEnable() {
    if (applyRandomForce) {
        auto& random = GetWorld().GetRandom();
        // The draw overwrites the authored force, so switching applyRandomForce off later reuses
        // the last draw.
        force = {random.Range(randomForceMin.x, randomForceMax.x), random.Range(randomForceMin.y, randomForceMax.y)};
    }
    if (rigidBody2D) rigidBody2D->AddForce(force, engine::Rigidbody2D::ForceMode::Impulse);
}
