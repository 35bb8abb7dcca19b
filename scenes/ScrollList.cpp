/*
 * Stacks the active children of the content object in a column of fixed pitch and scrolls it by
 * dragging. A press records the starting point and offset, each drag turns the distance into a new
 * offset, and the layout then places and shows or hides the rows.
 */
#include "scenes/ScrollList.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

int ScrollList::RowCount() const {
    int count = 0;
    if (content)
        for (const auto& row : content->Children()) count += row->ActiveSelf() ? 1 : 0;
    return count;
}

float ScrollList::WindowHeight() const {
    const auto* rect = Owner().GetComponent<engine::RectTransform>();
    return rect ? rect->Size().y : 0.0f;
}

// Five rows at step 100, the last 80 high, in a window of 300 give 400 + 80 - 300 = 180; a list
// that fits gives 0.
float ScrollList::MaxOffset() const {
    const int rows = RowCount();
    if (rows == 0) return 0.0f;
    const float last = static_cast<float>(rows - 1) * rowStep;
    float lastHeight = rowStep;
    for (const auto& row : content->Children())
        if (const auto* rect = row->GetComponent<engine::RectTransform>(); rect && row->ActiveSelf())
            lastHeight = rect->Size().y;
    return std::max(0.0f, last + lastHeight - WindowHeight());
}

void ScrollList::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    Layout();
}

void ScrollList::Layout() {
    if (!content) return;
    // Clamped again because rows may have been hidden since the last scroll, which shortens the
    // range.
    offset_ = std::clamp(offset_, 0.0f, MaxOffset());
    const float window = WindowHeight();
    int index = 0;
    for (const auto& row : content->Children()) {
        if (!row->ActiveSelf()) continue;
        auto* rect = row->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Vector2 size = rect->Size();
        // The index grows only for rows that are placed, so hidden ones leave no gap.
        const float top = static_cast<float>(index++) * rowStep - offset_;
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({size.x * 0.5f, top + size.y * 0.5f});
        // Nothing is drawn outside the window: a row half out of it waits until it is in.
        const bool inside = top >= -0.5f && top + size.y <= window + 0.5f;
        auto* group = row->GetComponent<engine::CanvasGroup>();
        if (!group) group = &row->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(inside ? 1.0f : 0.0f);
        // Alpha alone would leave an unseen row able to catch touches.
        group->SetBlocksRaycasts(inside);
        group->SetInteractable(inside);
    }
}

void ScrollList::OnPointerDown(engine::Vector2 point) {
    Selectable::OnPointerDown(point);
    dragStartY_ = point.y;
    dragStartOffset_ = offset_;
}

// Measured from the press, so steps don't accumulate: moving from y 200 to 170 adds 30 to the
// starting offset.
void ScrollList::OnPointerDrag(engine::Vector2 point) { ScrollTo(dragStartOffset_ - (point.y - dragStartY_)); }

}  // namespace scenes
