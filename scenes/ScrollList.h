#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Vector2.h"

namespace scenes {

/// A window onto a column of rows that the player drags up and down. The rows are the active
/// children of `content`, stacked `rowStep` apart from the window's top; only rows wholly inside
/// the window are drawn and take taps.
class ScrollList : public engine::Selectable {
public:
    engine::Handle<engine::SceneObject> content;
    float rowStep = 0.0f;

    float Offset() const { return offset_; }
    /// The offset that shows the last row at the window's bottom (0 when every row fits).
    float MaxOffset() const;
    /// Scrolls to `offset`, held within 0..MaxOffset.
    void ScrollTo(float offset);
    /// Places the rows (after rows were added, removed or rebuilt).
    void Layout();

    void OnPointerDown(engine::Vector2 point) override;
    void OnPointerDrag(engine::Vector2 point) override;

private:
    int RowCount() const;
    float WindowHeight() const;

    float offset_ = 0.0f;
    float dragStartY_ = 0.0f;
    float dragStartOffset_ = 0.0f;
};

}  // namespace scenes
