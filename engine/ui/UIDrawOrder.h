#pragma once

#include <vector>

namespace engine {

class Graphic;
class SceneManager;

/// The order the front end draws the UI in, which hit testing walks backwards.
class UIDrawOrder {
public:
    /// Every enabled graphic on an active object under an enabled canvas, back to front:
    /// canvases by sorting order (ties: scene load order, then hierarchy order), and inside a
    /// canvas depth first in sibling order, parents before their children. A nested canvas that
    /// overrides the sorting is drawn in its own place in that order.
    static std::vector<Graphic*> BackToFront(const SceneManager& scenes);
};

}  // namespace engine
