#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"
#include "engine/util/Vector2.h"

namespace engine {

class Graphic;

/// The tints a selectable gives its target graphic in each of its states.
struct TransitionColors {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// A control the player can press (buttons, sliders). The front end reports the pointer through
/// UIPointer, which finds the control with UIRaycaster and calls the pointer hooks below.
class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Usable now: interactable, enabled, its object active and every UI group above allowing it.
    bool IsInteractable() const;

    const TransitionColors& Colors() const { return colors_; }
    void SetColors(const TransitionColors& colors) { colors_ = colors; }
    /// The graphic tinted by the state (usually the background image on the same object).
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    /// The tint for the current state: disabled, pressed, highlighted or normal.
    Color CurrentTint() const;

    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return highlighted_; }

    /// Pointer hooks, called by UIPointer only while the selectable is interactable.
    virtual void OnPointerDown(Vector2 point);
    virtual void OnPointerDrag(Vector2 point) { (void)point; }
    /// `over`: the pointer was released over this selectable.
    virtual void OnPointerUp(Vector2 point, bool over);
    void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }

protected:
    void OnDisable() override;

private:
    bool interactable_ = true;
    TransitionColors colors_;
    Handle<Graphic> targetGraphic_;
    bool pressed_ = false;
    bool highlighted_ = false;
};

}  // namespace engine
