/*
 * Asks which graphic and which usable control lie under a point, and checks that the answer
 * matches what is drawn on top. The tests stack overlapping images, buttons and labels, then vary
 * sibling order, canvas sorting, groups and enabled flags. A hit carries two separate results: the
 * graphic that stopped the ray, and the selectable that would respond. A locked control can
 * therefore block a tap while offering no button, and many checks compare both names.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawOrder.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Button;
using engine::Vector2;

class UIRaycasterTest : public ui_test::UITest {
protected:
    engine::UIRaycastHit HitAt(Vector2 p) { return engine::UIRaycaster::Raycast(World().Scenes(), p); }
    std::string HitName(Vector2 p) {
        // An empty name stands for a miss, so it can be compared like any other result; the
        // graphic is tested before its owner is read.
        const auto hit = HitAt(p);
        return hit.graphic ? hit.graphic->Owner().Name() : "";
    }
    std::string ButtonName(Vector2 p) {
        const auto hit = HitAt(p);
        // Empty either when nothing was hit or when the graphic that was hit leads to no usable
        // control; HitName tells the two apart.
        return hit.selectable ? hit.selectable->Owner().Name() : "";
    }

    /// A button with its background image; returns the button.
    static Button& MakeButton(engine::SceneObject& parent, const std::string& name, engine::Rect rect) {
        auto& image = MakeImage(parent, name, rect);
        auto& button = image.Owner().AddComponent<Button>();
        button.SetTargetGraphic(&image);
        return button;
    }
};

TEST_F(UIRaycasterTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    auto& back = MakeCanvas("Back", 0);
    MakeImage(back, "Background", {0, 0, 720, 1280});
    MakeButton(back, "Play", {100, 100, 200, 100});
    MakeButton(back, "Covering", {150, 100, 200, 100});
    auto& popups = MakeCanvas("Popups", 5);
    popups.SetAsFirstSibling();  // first in the hierarchy, but its sorting order wins
    MakeButton(popups, "Close", {600, 0, 120, 120});

    // x = 120 is left of Covering, which starts at 150, so only Play is there; x = 200 lies in
    // both.
    EXPECT_EQ(ButtonName({120, 150}), "Play");
    EXPECT_EQ(ButtonName({200, 150}), "Covering") << "the later sibling is drawn over the earlier";
    EXPECT_EQ(HitName({500, 500}), "Background");
    EXPECT_EQ(ButtonName({500, 500}), "") << "the background is no button";
    EXPECT_EQ(ButtonName({650, 50}), "Close");
    EXPECT_EQ(HitName({-1, 50}), "") << "off the screen nothing is hit";

    // The draw order the front end uses is the same order, back to front.
    std::vector<std::string> drawn;
    // Drawing and hit testing must agree, or a tap would reach something other than what the
    // player sees. Close comes last although its canvas is the first sibling.
    for (auto* g : engine::UIDrawOrder::BackToFront(World().Scenes())) drawn.push_back(g->Owner().Name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Background", "Play", "Covering", "Close"}));
}

TEST_F(UIRaycasterTest, NestedCanvasesFollowTheirParentUnlessTheyOverrideSorting) {
    auto& low = MakeCanvas("Low", 0);
    auto& nested = low.AddChild("Nested");
    nested.AddComponent<engine::RectTransform>().Stretch();
    auto& nestedCanvas = nested.AddComponent<engine::Canvas>();
    nestedCanvas.SetSortingOrder(100);  // ignored: it belongs to Low
    MakeButton(nested, "InNested", {0, 0, 100, 100});
    auto& high = MakeCanvas("High", 10);
    MakeButton(high, "OnHigh", {0, 0, 100, 100});

    EXPECT_EQ(ButtonName({50, 50}), "OnHigh");
    // Now its own order of 100 counts and beats the 10 of High; before, it was sorted with Low at
    // 0.
    nestedCanvas.SetOverrideSorting(true);
    EXPECT_EQ(ButtonName({50, 50}), "InNested");
    nestedCanvas.SetEnabled(false);
    EXPECT_EQ(ButtonName({50, 50}), "OnHigh") << "a disabled canvas draws nothing and catches nothing";
}

// Everything added after Under covers the tapped point and would win by order, so each item must
// be passed over for its own reason: inactive, disabled, not a target, a label, or outside a
// canvas.
TEST_F(UIRaycasterTest, InactiveObjectsDisabledGraphicsAndLabelsLetTapsThrough) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Under", {0, 0, 300, 300});
    auto& hidden = MakeButton(canvas, "Hidden", {0, 0, 300, 300});
    hidden.Owner().SetActive(false);
    auto& disabledImage = MakeImage(canvas, "DisabledImage", {0, 0, 300, 300});
    disabledImage.SetEnabled(false);
    auto& notTarget = MakeImage(canvas, "Decoration", {0, 0, 300, 300});
    notTarget.SetRaycastTarget(false);
    MakeBox(canvas, "Label", {0, 0, 300, 300}).AddComponent<engine::Text>().SetText("Play");
    auto& noCanvas = World().Scenes().ActiveScene().CreateObject("NoCanvas");
    MakeImage(noCanvas, "Orphan", {0, 0, 300, 300});

    EXPECT_EQ(ButtonName({10, 10}), "Under");
}

TEST_F(UIRaycasterTest, ALabelOnAButtonPressesTheButton) {
    auto& canvas = MakeCanvas("Canvas");
    auto& button = MakeButton(canvas, "Answer", {0, 0, 300, 100});
    auto& label = MakeBox(button.Owner(), "Title", {0, 0, 300, 100}).AddComponent<engine::Text>();
    // Labels let taps through unless told otherwise, so this one has to opt in to be hit at all.
    label.SetRaycastTarget(true);
    const auto hit = HitAt({10, 10});
    // The label stays the reported graphic, while the selectable is found by going up from it to
    // the button that owns it.
    EXPECT_EQ(hit.graphic.Get(), &label);
    EXPECT_EQ(hit.selectable.Get(), &button);
}

struct GroupCase {
    const char* what;
    bool interactable, blocksRaycasts, ignoreParents;
    bool outerInteractable, outerBlocks;
    const char* expectedHit;     ///< graphic under the point
    const char* expectedButton;  ///< usable button under the point
};

TEST_F(UIRaycasterTest, UIGroupsLockOrLetTapsThrough) {
    // A group that is not interactable removes the button but keeps the graphic, so the tap stops
    // there; one that does not block removes both, so Below gets it. An outer group adds its
    // restrictions unless the inner one ignores its parents, as in the last row.
    const GroupCase cases[] = {
        {"open", true, true, false, true, true, "Popup", "Popup"},
        {"locked: the popup swallows the tap", false, true, false, true, true, "Popup", ""},
        {"not blocking: the tap reaches the screen below", true, false, false, true, true, "Below", "Below"},
        {"outer group locks it", true, true, false, false, true, "Popup", ""},
        {"outer group lets taps through", true, true, false, true, false, "Below", "Below"},
        {"ignoring the locked outer group", true, true, true, false, false, "Popup", "Popup"},
    };
    auto& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Below", {0, 0, 300, 300});
    // The outer object and the panel cover the whole screen but have no graphic, so they cannot
    // catch the tap themselves.
    auto& outer = MakeBox(canvas, "Outer", {0, 0, 720, 1280});
    auto& outerGroup = outer.AddComponent<engine::CanvasGroup>();
    auto& panel = MakeBox(outer, "Panel", {0, 0, 720, 1280});
    auto& group = panel.AddComponent<engine::CanvasGroup>();
    MakeButton(panel, "Popup", {0, 0, 300, 300});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocksRaycasts);
        group.SetIgnoreParentGroups(c.ignoreParents);
        outerGroup.SetInteractable(c.outerInteractable);
        outerGroup.SetBlocksRaycasts(c.outerBlocks);
        EXPECT_EQ(HitName({10, 10}), c.expectedHit);
        EXPECT_EQ(ButtonName({10, 10}), c.expectedButton);
    }
    // Both groups would now lock the popup, and the outer one still lets taps through from the
    // last row. Only their disabled state can make the button usable.
    group.SetIgnoreParentGroups(false);
    group.SetInteractable(false);
    group.SetEnabled(false);
    outerGroup.SetEnabled(false);
    EXPECT_EQ(ButtonName({10, 10}), "Popup") << "disabled groups do not count";
}

TEST_F(UIRaycasterTest, ALockedButtonSwallowsTheTapInsteadOfPassingItOn) {
    auto& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Below", {0, 0, 300, 300});
    auto& top = MakeButton(canvas, "Top", {0, 0, 300, 300});
    top.SetInteractable(false);
    EXPECT_EQ(HitName({10, 10}), "Top");
    EXPECT_EQ(ButtonName({10, 10}), "");
    // The lock is lifted first, so the result depends on the disabled component alone.
    top.SetInteractable(true);
    top.SetEnabled(false);
    EXPECT_EQ(ButtonName({10, 10}), "") << "a disabled button component is no target, its image still blocks";
}

}  // namespace
