#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Vector2.h"

/// Gives a 2D body one impulse on each activation: `force`, or a random one drawn into `force`
/// between the two corners (both included) when `applyRandomForce`. Screen axes: a negative y
/// throws upwards.
class Apply2DForcesOnActivate : public engine::Component {
public:
    engine::Handle<engine::Rigidbody2D> rigidBody2D;
    engine::Vector2 force{};
    bool applyRandomForce = false;
    engine::Vector2 randomForceMin{};
    engine::Vector2 randomForceMax{};

protected:
    void OnEnable() override;
};
