#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A button: a press released over it clicks it.
class Button : public Selectable {
public:
    EventList<>& OnClick() { return onClick_; }
    /// Runs the click listeners, only while the button is interactable (IsInteractable()), so a
    /// locked screen or a disabled answer cannot be clicked from code either.
    void Click();

    void OnPointerUp(Vector2 point, bool over) override;

private:
    EventList<> onClick_;
};

}  // namespace engine
