/*
 * Samples curves at chosen times and checks the values, covering straight lines, tangents, key
 * order and the edge cases of no key, one key and NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/animation/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurveTest, ALinearCurveIsAStraightLineAndHoldsItsEnds) {
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // The times -1 and 3 lie outside the keys and must read the nearest end value instead of
    // continuing the line.
    const struct {
        float time, value;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.9f, 0.9f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
}

TEST(AnimationCurveTest, TangentsShapeThePieceBetweenKeys) {
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
    EXPECT_NEAR(ease.Evaluate(1.0f), 5.0f, 1e-5f) << "symmetric about the middle";
    // A straight line from 0 to 10 over 2 seconds would read 1 at 0.2 and 9 at 1.8.
    EXPECT_LT(ease.Evaluate(0.2f), 1.0f) << "starts slower than a line";
    EXPECT_GT(ease.Evaluate(1.8f), 9.0f) << "ends slower than a line";

    // A steep start: a large out-slope at the first key lifts the early part above the line.
    const AnimationCurve steep({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // The straight line would read 0.25 here. The fourth number of a key is its out-slope.
    EXPECT_GT(steep.Evaluate(0.25f), 0.5f);
    EXPECT_NEAR(steep.Evaluate(1.0f), 1.0f, 1e-6f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndOneTimeHoldsOneKey) {
    AnimationCurve curve;
    EXPECT_EQ(curve.Evaluate(0.5f), 0.0f) << "no keys";
    curve.AddKey({2.0f, 20.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.Evaluate(-5.0f), 20.0f) << "one key holds everywhere";
    // Keys arrive at times 2, 0, 1 and 1 again, so the curve has to sort them and keep three.
    curve.AddKey({0.0f, 0.0f, 10.0f, 10.0f});
    curve.AddKey({1.0f, 5.0f, 10.0f, 10.0f});
    curve.AddKey({1.0f, 7.0f, 10.0f, 10.0f});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0.0f);
    EXPECT_EQ(curve.Keys()[1].value, 7.0f) << "the later key at 1 replaced the first";
    EXPECT_EQ(curve.Keys()[2].time, 2.0f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 7.0f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "NaN reads the first key";
}

}  // namespace
