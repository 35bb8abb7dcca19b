#pragma once

#include "engine/core/Component.h"

/// Moves an object to the front or the back of its siblings (drawn first, or on top of them).
class OrderSceneObject : public engine::Component {
public:
    /// The own object when none is set.
    engine::Handle<engine::SceneObject> objectToMove;

    void PutAtFirst() { Target().SetAsFirstSibling(); }
    void PutAtLast() { Target().SetAsLastSibling(); }

private:
    engine::SceneObject& Target() const { return objectToMove ? *objectToMove : Owner(); }
};
