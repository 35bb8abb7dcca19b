/*
 * Checks where rectangles end up on the logical screen, from anchors and pivots through scale and
 * rotation to the mapping from window pixels. A rectangle is worked out from its parent's, and a
 * root takes the size held by the UIScreen service, so changes to a parent or the screen show in
 * the next WorldRect call without a step between. The same service sets the text scale for labels.
 * The last case covers sibling order, which needs no layout.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "tests/engine/ui/UITestScene.h"

namespace {

using engine::Rect;
using engine::Vector2;

// The tolerance of a thousandth of a pixel absorbs float rounding in the anchor and rotation
// arithmetic.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class RectTransformTest : public ui_test::UITest {};

struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  ///< inside a parent at (100, 200) sized 400 x 600
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    // The size is the anchor span plus sizeDelta, never below 0; the pivot then goes to its point
    // between the anchors plus the position. For "bottom-right, pivot there" that point is (500,
    // 800) - (5, 5) = (495, 795), and taking off the 40 x 30 size gives (455, 765). For "stretched
    // with margins" the size is 400 - 20 by 600 - 40, centred on (300, 500), so it starts at (110,
    // 220).
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475, 100, 50}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {260, 455, 100, 50}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 30}, {100, 200, 40, 30}},
        {"bottom-right, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30}, {455, 765, 40, 30}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 560}},
        {"stretched, pivot ignored for size", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {100, 200, 400, 600}},
        {"bar along the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 88}, {100, 210, 400, 88}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {100, 200, 200, 600}},
        {"negative size is empty", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-10, 20}, {300, 490, 0, 20}},
    };
    auto& canvas = MakeCanvas("Canvas");
    auto& parent = MakeBox(canvas, "Parent", {100, 200, 400, 600});
    auto& t = parent.AddChild("Child").AddComponent<engine::RectTransform>();
    // One child is reused for all rows, so each row must set every property or it would inherit
    // the last row's value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t.SetAnchors(c.anchorMin, c.anchorMax);
        t.SetPivot(c.pivot);
        t.SetAnchoredPosition(c.position);
        t.SetSizeDelta(c.sizeDelta);
        ExpectRect(t.WorldRect(), c.expected);
    }
}

TEST_F(RectTransformTest, RootsAreLaidOutOnTheLogicalScreen) {
    auto& canvas = MakeCanvas("Canvas");
    ExpectRect(canvas.GetComponent<engine::RectTransform>()->WorldRect(), {0, 0, 720, 1280});
    World().Service<engine::UIScreen>().SetLogicalSize({1280, 720});
    ExpectRect(canvas.GetComponent<engine::RectTransform>()->WorldRect(), {0, 0, 1280, 720});

    // A size with a zero side is refused as a whole: it is logged, and the earlier 1280 x 720
    // stays.
    World().Service<engine::UIScreen>().SetLogicalSize({0, 720});
    EXPECT_TRUE(Log().Contains("UIScreen: the logical size must be positive"));
    EXPECT_EQ(World().Service<engine::UIScreen>().LogicalSize(), (Vector2{1280, 720}));
}

TEST_F(RectTransformTest, LabelsAreDrawnAtTheScreensTextScaleWithinItsLimits) {
    auto& label = MakeCanvas("Canvas").AddChild("Label").AddComponent<engine::Text>();
    label.SetFontSize(40);
    EXPECT_EQ(label.DrawnFontSize(), 40);
    auto& screen = World().Service<engine::UIScreen>();
    // 40 * 1.25 = 50. The NaN after it is ignored and 1.25 is kept, while 100 is cut to the limit.
    screen.SetTextScale(1.25f);
    EXPECT_EQ(label.DrawnFontSize(), 50);
    screen.SetTextScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(screen.TextScale(), 1.25f);
    screen.SetTextScale(100.0f);
    EXPECT_FLOAT_EQ(screen.TextScale(), engine::UIScreen::MaxTextScale);
    // Even the smallest scale on a font of size 1 must leave a drawable size of at least 1.
    screen.SetTextScale(0.0f);
    label.SetFontSize(1);
    EXPECT_EQ(label.DrawnFontSize(), 1);
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivotAndCarryToChildren) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = canvas.AddChild("Panel");
    auto& p = panel.AddComponent<engine::RectTransform>();
    p.SetSizeDelta({200, 100});  // centred on the screen: (260, 590) to (460, 690)
    p.SetLocalScale({2, 2});
    // Scaling keeps the pivot, here the centre (360, 640), in place: 400 x 200 around it starts at
    // (360 - 200, 640 - 100).
    ExpectRect(p.WorldRect(), {160, 540, 400, 200});
    EXPECT_EQ(p.WorldPivot(), (Vector2{360, 640}));

    auto& icon = MakeBox(panel, "Icon", {0, 0, 10, 10});  // at the panel's top-left corner
    auto& i = *icon.GetComponent<engine::RectTransform>();
    ExpectRect(i.WorldRect(), {160, 540, 20, 20});
    EXPECT_EQ(i.WorldScale(), (Vector2{2, 2}));

    p.SetLocalScale({1, 1});
    p.SetLocalRotation(90);  // a quarter turn clockwise: the panel now stands 100 wide, 200 high
    // WorldRect gives the upright box around the turned panel, so width and height swap about the
    // same centre: (360 - 50, 640 - 100).
    ExpectRect(p.WorldRect(), {310, 540, 100, 200});
    EXPECT_FLOAT_EQ(i.WorldRotation(), 90);
    // The icon was at the top-left; turned clockwise about the centre it is at the top-right.
    ExpectRect(i.WorldRect(), {400, 540, 10, 10});
    // This point lies above the unturned panel, whose top is y = 590, so the hit test must follow
    // the rotation and not the plain rectangle.
    EXPECT_TRUE(p.ContainsWorldPoint({360, 545}));
    EXPECT_FALSE(p.ContainsWorldPoint({270, 640})) << "inside the unturned rectangle only";

    // A zero scale cannot be undone to bring the point into local space, so even the pivot itself
    // is reported as outside.
    p.SetLocalScale({0, 1});
    EXPECT_FALSE(p.ContainsWorldPoint({360, 640})) << "a flattened rectangle contains nothing";
}

TEST_F(RectTransformTest, ALetterboxedWindowMapsBackToLogicalPixels) {
    auto& screen = World().Service<engine::UIScreen>();
    // A landscape window: the portrait screen is scaled to the height and centred.
    ExpectRect(screen.Viewport({1920, 1080}), {656.25f, 0, 607.5f, 1080});
    // The scale is 1080 / 1280 = 0.84375, so the screen is 607.5 wide with bars of (1920 - 607.5)
    // / 2 = 656.25. The way back is (960 - 656.25) / 0.84375 = 360 and 540 / 0.84375 = 640.
    const auto centre = screen.WindowToLogical({960, 540}, {1920, 1080});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 360, 1e-3f);
    EXPECT_NEAR(centre->y, 640, 1e-3f);
    EXPECT_FALSE(screen.WindowToLogical({100, 540}, {1920, 1080})) << "on the side bar";
    // A window without size has no scale to divide by, so no point is returned.
    EXPECT_FALSE(screen.WindowToLogical({0, 0}, {0, 0}));
}

TEST_F(RectTransformTest, SiblingIndexMovesAnObjectAmongItsSiblings) {
    auto& canvas = MakeCanvas("Canvas");
    auto& a = canvas.AddChild("a");
    auto& b = canvas.AddChild("b");
    auto& c = canvas.AddChild("c");
    const auto names = [&] {
        std::string s;
        for (const auto& child : canvas.Children()) s += child->Name();
        return s;
    };
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    EXPECT_EQ(a.SiblingIndex(), 2);
    c.SetSiblingIndex(0);
    EXPECT_EQ(names(), "cba");
    // An index past the end means the last place: "cba" becomes "cab".
    b.SetSiblingIndex(99);
    EXPECT_EQ(names(), "cab");
    b.SetAsFirstSibling();
    EXPECT_EQ(names(), "bca");
}

}  // namespace
