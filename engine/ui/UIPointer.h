#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/util/Vector2.h"

namespace engine {

class Selectable;

/// Turns the pointer the front end reports (mouse or one finger, in logical pixels) into
/// presses, drags and clicks on the UI model. A press selects the pressed object in the current
/// event system; a button clicks when the press is released over it.
class UIPointer : public WorldService {
public:
    explicit UIPointer(World& world) : world_(world) {}

    void Down(Vector2 point);
    /// Drags the pressed control, or, with nothing pressed, moves the highlight (mouse hover).
    void Move(Vector2 point);
    void Up(Vector2 point);

    Selectable* Pressed() const { return pressed_.Get(); }
    Selectable* Hovered() const { return hovered_.Get(); }

private:
    Selectable* Under(Vector2 point) const;
    void SetHovered(Selectable* selectable);

    World& world_;
    Handle<Selectable> pressed_;
    Handle<Selectable> hovered_;
};

}  // namespace engine
