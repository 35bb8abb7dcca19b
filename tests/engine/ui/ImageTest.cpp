/*
 * Checks the geometry that an Image computes from its own settings: the polygon left by a partial
 * fill, the limits on its numeric properties, and the rectangle a picture takes inside its box.
 * Fill shapes are compared vertex by vertex in unit coordinates, with (0, 0) at the top left and y
 * growing downward. The order of the points therefore counts as part of the result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/ui/Image.h"

namespace {

using engine::Image;
using engine::Vector2;

// The size check must be an ASSERT: it leaves this helper before the loop could index past the end
// of a shorter expected list.
void ExpectShape(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "vertex " << i;
    }
}

struct FillCase {
    const char* what;
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> expected;
};

// Images are plain data here: no scene is needed to ask for their shape.
TEST(ImageTest, TheFilledPartIsAFanOverTheRectangle) {
    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    // Radial shapes start at the centre, then the point where the sweep begins, the corners it
    // passes and the point where it ends. An eighth is 45 degrees, which from the top centre ends
    // exactly on the corner (1, 0). The full sweep repeats its first edge point to close the fan.
    // Linear fills are plain quads: 0.25 from the right starts at x = 1 - 0.25 = 0.75.
    const FillCase cases[] = {
        {"no fill draws all of it", M::None, O::Left, true, 0.2f, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"from the left", M::Horizontal, O::Left, true, 0.25f, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
        {"from the right", M::Horizontal, O::Right, true, 0.25f, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {"from the bottom", M::Vertical, O::Bottom, true, 0.5f, {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
        {"empty", M::Horizontal, O::Left, true, 0.0f, {}},
        {"radial eighth from the top", M::Radial360, O::Top, true, 0.125f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}}},
        {"radial quarter from the top",
         M::Radial360,
         O::Top,
         true,
         0.25f,
         {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {"radial quarter anticlockwise",
         M::Radial360,
         O::Top,
         false,
         0.25f,
         {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
        {"radial half from the left",
         M::Radial360,
         O::Left,
         true,
         0.5f,
         {{0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {1, 0}, {1, 0.5f}}},
        {"radial full",
         M::Radial360,
         O::Top,
         true,
         1.0f,
         {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {0.5f, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh image for each row keeps one row's settings from reaching the next.
        Image image;
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        ExpectShape(image.FillShape(), c.expected);
    }
}

TEST(ImageTest, FillAmountAndCornersStayInRange) {
    Image image;
    image.SetFillAmount(1.4f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    // The amount was 0 just before, and NaN must leave a usable number there.
    image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    image.SetCornerRadius(-3.0f);
    EXPECT_FLOAT_EQ(image.CornerRadius(), 0.0f);
}

TEST(ImageTest, PreserveAspectCentresThePictureInsideItsBox) {
    const auto sprite = [](int w, int h) { return engine::Sprite::Whole(std::make_shared<engine::Texture>(w, h)); };
    Image image;
    const engine::Rect box{0, 0, 400, 200};
    image.SetSprite(sprite(128, 128));
    EXPECT_EQ(image.ContentRect(box), box) << "stretched unless asked";
    image.SetPreserveAspect(true);
    // The smaller scale wins: 200 / 128 against 400 / 128 gives a 200 x 200 picture, and the spare
    // width is halved, (400 - 200) / 2 = 100.
    EXPECT_EQ(image.ContentRect(box), (engine::Rect{100, 0, 200, 200}));
    image.SetSprite(sprite(400, 100));
    // Here the width is the limit: the scale is 1, the height 100, and (200 - 100) / 2 = 50 is
    // left above.
    EXPECT_EQ(image.ContentRect(box), (engine::Rect{0, 50, 400, 100}));
    // A width of 0 gives no usable aspect ratio to keep.
    image.SetSprite(sprite(0, 100));
    EXPECT_EQ(image.ContentRect(box), box) << "a picture without size fills the box";
    image.SetSprite(nullptr);
    EXPECT_EQ(image.ContentRect(box), box);
}

}  // namespace
