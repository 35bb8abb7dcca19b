#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldTest.h"

namespace ui_test {

/// A world with helpers to lay out UI objects by their screen rectangle.
class UITest : public testing_support::WorldTest {
protected:
    /// A full-screen canvas at the root of the active scene.
    engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& object = World().Scenes().ActiveScene().CreateObject(name);
        object.AddComponent<engine::RectTransform>().Stretch();
        object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
        return object;
    }

    /// A child whose rectangle is `rect` inside a parent that sits at the screen origin.
    static engine::SceneObject& MakeBox(engine::SceneObject& parent, const std::string& name, engine::Rect rect) {
        auto& object = parent.AddChild(name);
        auto& t = object.AddComponent<engine::RectTransform>();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition(rect.Min());
        t.SetSizeDelta(rect.Size());
        return object;
    }

    /// A box with an image that catches taps.
    static engine::Image& MakeImage(engine::SceneObject& parent, const std::string& name, engine::Rect rect) {
        return MakeBox(parent, name, rect).AddComponent<engine::Image>();
    }
};

}  // namespace ui_test
