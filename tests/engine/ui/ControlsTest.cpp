/*
 * Drives buttons, canvas groups, sliders and event systems inside a small scene and checks the
 * state they expose. Some cases call a control directly, as with Click or SetValue; others send
 * screen positions through the world's UIPointer service, so that finding the control under the
 * point, dragging and selection take part as well. Listeners are lambdas that record into locals
 * captured by reference, which lets a case compare both the number and the order of notifications.
 * Canvas groups act on what lies below them, so several cases change a group and then read the
 * effect on a child.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIPointer.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Vector2;

class ControlsTest : public ui_test::UITest {};

TEST_F(ControlsTest, AButtonClicksOnlyWhileUsable) {
    auto& canvas = MakeCanvas("Canvas");
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    auto& button = MakeImage(canvas, "Answer", {0, 0, 100, 100}).Owner().AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });

    button.Click();
    EXPECT_EQ(clicks, 1);
    // From here to the count check, exactly one obstacle is in place at each Click, because the
    // previous one is lifted before the next click. Keep that order: with two obstacles at once, a
    // broken check for one of them would be hidden by the other.
    button.SetInteractable(false);
    button.Click();
    group.SetInteractable(false);
    button.SetInteractable(true);
    button.Click();
    group.SetInteractable(true);
    button.SetEnabled(false);
    button.Click();
    button.SetEnabled(true);
    button.Owner().SetActive(false);
    button.Click();
    EXPECT_EQ(clicks, 1) << "not interactable, locked by its group, disabled or hidden: no click";
    // With the last obstacle gone the button works again, so the blocked clicks were dropped and
    // not queued: the count goes from 1 to 2, not further.
    button.Owner().SetActive(true);
    button.Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, TheTintFollowsTheButtonsState) {
    auto& canvas = MakeCanvas("Canvas");
    auto& group = canvas.AddComponent<engine::CanvasGroup>();
    auto& image = MakeImage(canvas, "Answer", {0, 0, 100, 100});
    image.SetColor({1, 0, 0, 1});
    auto& button = image.Owner().AddComponent<engine::Button>();
    // The three tints differ in different channels, so the expected colours show which state was
    // applied: pressed halves the red, disabled halves the alpha.
    engine::TransitionColors colors;
    colors.normal = {1, 1, 1, 1};
    colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    colors.disabled = {1, 1, 1, 0.5f};
    button.SetColors(colors);
    button.SetTargetGraphic(&image);
    group.SetAlpha(0.5f);

    // The drawn colour is the image's own colour times the state's tint, with the group's alpha
    // multiplied in: red 1 * 1, alpha 1 * 1 * 0.5.
    EXPECT_EQ(image.DrawColor(), (engine::Color{1, 0, 0, 0.5f}));
    button.OnPointerDown({});
    EXPECT_EQ(image.DrawColor(), (engine::Color{0.5f, 0, 0, 0.5f}));
    // No pointer-up was sent, so the button is locked while still held. The disabled tint must win
    // over the pressed one: red returns to 1 and alpha becomes 1 * 0.5 * 0.5 = 0.25.
    button.SetInteractable(false);
    EXPECT_EQ(image.DrawColor(), (engine::Color{1, 0, 0, 0.25f}));
}

TEST_F(ControlsTest, GroupAlphaMultipliesUpToAGroupThatIgnoresItsParents) {
    auto& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    auto& panel = canvas.AddChild("Panel");
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& icon = panel.AddChild("Icon");
    // The icon has no group of its own; its alpha is the product of the groups above it, 0.5 * 0.5
    // = 0.25.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(icon), 0.25f);
    // The panel's own alpha still counts; only the groups above it drop out, which leaves 0.5.
    group.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(icon), 0.5f);
    // Alpha has an upper limit of 1, and the NaN that follows must not get into the stored value,
    // since it would spread through every product taken from it.
    group.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
    group.SetAlpha(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(ControlsTest, TheOutermostFadingGroupIsFadedAsOneAndTheGroupsBelowItPerGraphic) {
    auto& canvas = MakeCanvas("Canvas");
    auto& outer = canvas.AddComponent<engine::CanvasGroup>();
    auto& panel = canvas.AddChild("Panel");
    auto& inner = panel.AddComponent<engine::CanvasGroup>();
    auto& image = MakeImage(panel, "Icon", {0, 0, 10, 10});
    image.SetColor({1, 1, 1, 0.8f});
    auto& icon = image.Owner();
    // One row sets both groups and gives the split expected for the icon. A fading group is drawn
    // as one layer, so its alpha is kept apart from the alpha applied to the graphics inside it.
    struct Case {
        float outer, inner;
        bool ignoreParents;
        // Null when no group that applies to the icon has an alpha below 1.
        const engine::CanvasGroup* layer;
        float inside, whole;  ///< the graphic's alpha inside the layer, and the layer's own
    };
    const Case cases[] = {
        {1.0f, 1.0f, false, nullptr, 1.0f, 1.0f},
        {1.0f, 0.5f, false, &inner, 1.0f, 0.5f},
        {0.5f, 1.0f, false, &outer, 1.0f, 0.5f},
        {0.5f, 0.4f, false, &outer, 0.4f, 0.5f},  // the inner group fades each graphic inside
        {0.5f, 1.0f, true, nullptr, 1.0f, 1.0f},   // the outer group does not apply
        {0.0f, 0.5f, false, &outer, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outer << " " << c.inner << " " << c.ignoreParents);
        outer.SetAlpha(c.outer);
        inner.SetAlpha(c.inner);
        inner.SetIgnoreParentGroups(c.ignoreParents);
        // The layer is the outermost applicable group with an alpha below 1. A group at 1 is
        // passed over, which is why the inner group becomes the layer in the second row and the
        // outer one in the third.
        const engine::CanvasGroup* layer = engine::CanvasGroup::FadingLayer(icon);
        EXPECT_EQ(layer, c.layer);
        const auto split = engine::CanvasGroup::SplitAlpha(icon, layer);
        EXPECT_FLOAT_EQ(split.inside, c.inside);
        EXPECT_FLOAT_EQ(split.layer, c.whole);
        // However the alpha is divided, the two parts must multiply back to the plain product of
        // the groups. In the fourth row that is 0.4 * 0.5 = 0.2.
        EXPECT_FLOAT_EQ(split.inside * split.layer, engine::CanvasGroup::EffectiveAlpha(icon));
        // Given the layer, DrawColor leaves out the layer's own alpha, which would otherwise be
        // applied twice. The image's alpha stays in: the fourth row gives 0.8 * 0.4 = 0.32.
        EXPECT_FLOAT_EQ(image.DrawColor(layer).a, 0.8f * c.inside);
    }
    // The inner group still holds alpha 0.5 from the last row, so only its disabled state can
    // explain the missing layer once the outer group is back at 1.
    inner.SetEnabled(false);
    outer.SetAlpha(1.0f);
    EXPECT_EQ(engine::CanvasGroup::FadingLayer(icon), nullptr) << "a disabled group does not fade";
}

TEST_F(ControlsTest, SliderValuesStayInRangeAndListenersHearRealChanges) {
    auto& slider = MakeCanvas("Canvas").AddComponent<engine::Slider>();
    std::vector<float> heard;
    slider.OnValueChanged().Add([&](float v) { heard.push_back(v); });
    // The value is still 0 and stays inside the new range, so this makes no notification. Then 4.9
    // passes unchanged, 7 is cut to 5 and -2 to 0; the second -2 changes nothing and NaN is
    // ignored, so both are silent.
    slider.SetMaxValue(5);
    slider.SetValue(4.9f);
    slider.SetValue(7);
    slider.SetValue(-2);
    slider.SetValue(-2);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(heard, (std::vector<float>{4.9f, 5, 0}));
    EXPECT_FLOAT_EQ(slider.Value(), 0);

    heard.clear();
    // The value is 0, already whole, so switching this on is silent too.
    slider.SetWholeNumbers(true);
    slider.SetValue(2.4f);
    slider.SetValue(2.6f);
    slider.SetValue(3.4f);
    EXPECT_EQ(heard, (std::vector<float>{2, 3})) << "2.6 and 3.4 both round to 3";

    heard.clear();
    // The value was 3, below the new minimum, so it moves to 4 and listeners are told although
    // nobody called SetValue.
    slider.SetMinValue(4);
    EXPECT_EQ(heard, (std::vector<float>{4})) << "a raised minimum carries the value along";
    // The minimum is now 4 and the maximum 2. The slider treats this as the range 2 to 4, so the
    // value 4 is still allowed.
    slider.SetMaxValue(2);
    EXPECT_FLOAT_EQ(slider.Value(), 4) << "reversed bounds still make a range";
    slider.SetValueWithoutNotify(3);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    // The value 3 is midway between 2 and 4, so the result is 0.5 from whichever end it is
    // measured.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
}

TEST_F(ControlsTest, TheSliderMovesItsFillAndHandleAndFollowsThePointer) {
    auto& canvas = MakeCanvas("Canvas");
    auto& object = MakeImage(canvas, "Rating", {100, 100, 500, 50}).Owner();
    auto& slider = object.AddComponent<engine::Slider>();
    auto& fill = object.AddChild("Fill").AddComponent<engine::RectTransform>();
    // With no extra size, the fill covers exactly the area between its anchors, so the slider can
    // size it by moving the anchors alone.
    fill.SetSizeDelta({});
    auto& handle = object.AddChild("Handle").AddComponent<engine::RectTransform>();
    handle.SetSizeDelta({20, 0});
    // Both anchors share x = 0, so the handle keeps its 20 pixel width at one spot along the
    // slider, while y from 0 to 1 stretches it over the full height.
    handle.SetAnchors({0, 0}, {0, 1});
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetMaxValue(5);

    auto& pointer = World().Service<engine::UIPointer>();
    // (300 - 100) / 500 = 0.4 of the range 0 to 5, which is 2.
    pointer.Down({300, 120});  // 40 percent along
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    pointer.Move({700, 500});  // dragged past the end, off the slider
    EXPECT_FLOAT_EQ(slider.Value(), 5);
    // The drag that began on the slider goes on although y = 500 is far below it; only x counts
    // here: (350 - 100) / 500 = 0.5, so 2.5.
    pointer.Move({350, 500});
    pointer.Up({350, 500});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_EQ(fill.AnchorMax(), (Vector2{0.5f, 1}));
    EXPECT_EQ(handle.AnchorMin(), (Vector2{0.5f, 0}));
    EXPECT_EQ(handle.AnchorMax(), (Vector2{0.5f, 1}));

    // Screen y grows downward, so filling from the bottom moves the fill's upper edge: 4 of 5 is
    // 0.8, and the minimum anchor sits at 1 - 0.8 = 0.2. The x anchors, moved by the earlier
    // horizontal direction, must span the full width again.
    slider.SetDirection(engine::Slider::Direction::BottomToTop);
    slider.SetValue(4);
    EXPECT_NEAR(fill.AnchorMin().y, 0.2f, 1e-6f);
    EXPECT_EQ(fill.AnchorMin().x, 0);
    EXPECT_EQ(fill.AnchorMax(), (Vector2{1, 1}));
    pointer.Down({300, 140});  // 80 percent down from the top is 20 percent up from the bottom
    pointer.Up({300, 140});
    EXPECT_NEAR(slider.Value(), 1, 1e-5f);
}

TEST_F(ControlsTest, APressReleasedOverTheSameButtonClicksAndSelectsIt) {
    auto& canvas = MakeCanvas("Canvas");
    auto& events = canvas.AddChild("EventSystem").AddComponent<engine::EventSystem>();
    ASSERT_EQ(engine::EventSystem::Current(), &events);
    auto& a = MakeImage(canvas, "A", {0, 0, 100, 100}).Owner().AddComponent<engine::Button>();
    auto& b = MakeImage(canvas, "B", {200, 0, 100, 100}).Owner().AddComponent<engine::Button>();
    std::vector<std::string> clicks;
    a.OnClick().Add([&] { clicks.push_back("A"); });
    b.OnClick().Add([&] { clicks.push_back("B"); });
    auto& pointer = World().Service<engine::UIPointer>();

    pointer.Down({50, 50});
    EXPECT_TRUE(a.IsPressed());
    // Selection happens on the press, before any click is known, and so it holds even though this
    // press ends over B.
    EXPECT_EQ(events.SelectedObject(), &a.Owner());
    pointer.Up({250, 50});
    EXPECT_FALSE(a.IsPressed());
    EXPECT_TRUE(clicks.empty()) << "released over another button";

    pointer.Down({50, 50});
    pointer.Up({60, 60});
    pointer.Down({250, 50});
    b.SetInteractable(false);  // locked while held
    pointer.Up({250, 50});
    // The only A comes from the press and release at (50, 50) and (60, 60), which shows that the
    // release need not be at the same point, just over the same button.
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));

    // No button is held here: hovering alone highlights, and leaving removes it.
    pointer.Move({50, 50});
    EXPECT_TRUE(a.IsHighlighted());
    pointer.Move({500, 500});
    EXPECT_FALSE(a.IsHighlighted());
}

TEST_F(ControlsTest, AnotherEventSystemTakesOverWhenTheCurrentOneGoes) {
    auto& first = MakeCanvas("First").AddComponent<engine::EventSystem>();
    auto& second = MakeCanvas("Second").AddComponent<engine::EventSystem>();
    // The second system is active as well, but the one that came first keeps its place until it
    // goes.
    EXPECT_EQ(engine::EventSystem::Current(), &first);
    first.Owner().SetActive(false);
    EXPECT_EQ(engine::EventSystem::Current(), &second);
    World().Destroy(second.Owner());
    // Current is read after a step has followed Destroy. The first system is still inactive, so
    // nobody can take over and the result is null.
    Step();
    EXPECT_EQ(engine::EventSystem::Current(), nullptr);
}

}  // namespace
