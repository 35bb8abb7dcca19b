#pragma once

#include "engine/core/Object.h"
#include "engine/util/Vector2.h"

namespace engine {

class Graphic;
class SceneManager;
class Selectable;

/// What lies under a point of the logical screen.
struct UIRaycastHit {
    /// The topmost graphic that catches taps there, or none.
    Handle<Graphic> graphic;
    /// The selectable that graphic belongs to (the nearest enabled one on its object or above),
    /// when it can be used now; none when the tap lands on an inert graphic or a locked control,
    /// which then swallow it.
    Handle<Selectable> selectable;
};

/// Finds what a tap or a click at a point reaches, in the reverse of the drawing order.
class UIRaycaster {
public:
    /// A graphic catches taps when it is a raycast target with a RectTransform containing the
    /// point and no UI group above it lets taps through.
    static UIRaycastHit Raycast(const SceneManager& scenes, Vector2 point);
};

}  // namespace engine
