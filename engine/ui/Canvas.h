#pragma once

#include "engine/core/Component.h"

namespace engine {

/// The root of a drawn UI. Canvases are drawn in ascending sorting order (equal orders in the
/// order their scenes were loaded, then hierarchy order), so a popup canvas with a higher order
/// covers the screen below it. A canvas inside another belongs to it unless it overrides the
/// sorting. A disabled canvas draws nothing and catches no taps.
class Canvas : public Component {
public:
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool overrides) { overrideSorting_ = overrides; }

    /// The nearest enabled canvas above this one, or nullptr.
    Canvas* ParentCanvas() const;
    /// Drawn as a canvas of its own: a root canvas, or one that overrides the sorting.
    bool IsSortingRoot() const { return overrideSorting_ || !ParentCanvas(); }
    /// Its own order when it is a sorting root, otherwise its parent canvas's.
    int EffectiveSortingOrder() const;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace engine
