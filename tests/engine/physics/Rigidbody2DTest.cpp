/*
 * Checks that simulated bodies move the RectTransform on the same object: forces and gravity
 * change the velocity, and each step changes the anchored position. The y axis points down, so
 * positive gravity pulls down and an upward throw has a negative speed. Tests either advance game
 * time through the runtime, or call Simulate with a chosen step when they need exact numbers.
 */
#include <gtest/gtest.h>

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldTest.h"

namespace {

class Rigidbody2DTest : public testing_support::WorldTest {
protected:
    // The scene is loaded empty and stepped once before a test adds bodies, so Body() can rely on
    // `scene_` being set.
    Rigidbody2DTest() {
        scene_ = &LoadScene("Bodies", [](engine::Scene&) {});
        Step();
    }

    engine::Rigidbody2D& Body(const char* name, engine::Vector2 at = {}) {
        auto& object = scene_->CreateObject(name);
        // The body moves this transform, so it is added and placed before the Rigidbody2D.
        // Position() also dereferences it without a check.
        object.AddComponent<engine::RectTransform>().SetAnchoredPosition(at);
        return object.AddComponent<engine::Rigidbody2D>();
    }

    static engine::Vector2 Position(const engine::Rigidbody2D& body) {
        return body.GetComponent<engine::RectTransform>()->AnchoredPosition();
    }

    engine::Physics2D& Physics() { return World().Service<engine::Physics2D>(); }

    engine::Scene* scene_ = nullptr;
};

TEST_F(Rigidbody2DTest, AnImpulseThrowsABodyUpAndGravityBringsItBackDown) {
    Physics().SetGravity({0.0f, 1000.0f});
    auto& body = Body("Coin", {100.0f, 500.0f});
    body.AddForce({50.0f, -500.0f}, engine::Rigidbody2D::ForceMode::Impulse);
    EXPECT_EQ(body.Velocity(), (engine::Vector2{50.0f, -500.0f}));

    // Speed: -500 + 1000 * 0.5 = 0. Height: 500 - 500 * 0.5 + 0.5 * 1000 * 0.25 = 375. Sideways:
    // 100 + 50 * 0.5 = 125. The tolerances allow for moving in discrete steps.
    Runtime().AdvanceGameTime(0.5);  // the top of the throw: gravity has taken the upward speed
    EXPECT_NEAR(body.Velocity().y, 0.0f, 20.0f);
    EXPECT_NEAR(Position(body).y, 375.0f, 10.0f);
    EXPECT_NEAR(Position(body).x, 125.0f, 1.0f);

    Runtime().AdvanceGameTime(0.6);  // falling again, below where it started
    EXPECT_GT(body.Velocity().y, 0.0f);
    EXPECT_GT(Position(body).y, 500.0f);
}

TEST_F(Rigidbody2DTest, MassDividesImpulsesAndForcesActOverOneStep) {
    Physics().SetGravity({});
    auto& heavy = Body("Heavy");
    heavy.SetMass(4.0f);
    heavy.SetMass(-1.0f);  // ignored
    heavy.AddForce({400.0f, 0.0f}, engine::Rigidbody2D::ForceMode::Impulse);
    // 400 / 4 = 100, applied at once without a step. Had the mass of -1 been accepted, this would
    // be -400.
    EXPECT_EQ(heavy.Velocity(), (engine::Vector2{100.0f, 0.0f}));

    auto& pushed = Body("Pushed");
    // The default mode is a force that acts over time: 600 * 0.05 = 30 at the default mass of 1.
    pushed.AddForce({0.0f, 600.0f});
    Physics().Simulate(0.05);
    EXPECT_FLOAT_EQ(pushed.Velocity().y, 30.0f);
    Physics().Simulate(0.05);  // the push was spent in the first step
    EXPECT_FLOAT_EQ(pushed.Velocity().y, 30.0f);
}

TEST_F(Rigidbody2DTest, OnlyActiveBodiesMoveAndALongFrameIsSteppedShort) {
    // Default gravity stays on in this test, so the floating body needs a scale of 0, and the
    // parked one falls as soon as it is active.
    auto& floating = Body("Floating", {0.0f, 0.0f});
    floating.SetGravityScale(0.0f);
    floating.SetVelocity({10.0f, 0.0f});
    auto& parked = Body("Parked", {0.0f, 0.0f});
    parked.Owner().SetActive(false);

    Physics().Simulate(2.0);  // a hitch: moved as one capped step
    // The uncapped distance would be 10 * 2 = 20.
    EXPECT_FLOAT_EQ(Position(floating).x, 10.0f * static_cast<float>(engine::Physics2D::MaxStepSeconds));
    EXPECT_EQ(Position(parked), (engine::Vector2{}));

    parked.Owner().SetActive(true);
    Physics().Simulate(0.05);
    EXPECT_GT(Position(parked).y, 0.0f);
}

TEST_F(Rigidbody2DTest, LostSpeedFollowsTheShareKeptPerSecond) {
    Physics().SetGravity({});
    auto& body = Body("Slowing");
    body.SetVelocityKeptPerSecond(0.25f);
    body.SetVelocity({100.0f, 0.0f});
    Physics().Simulate(0.05);
    Physics().Simulate(0.05);
    // Two steps of 0.05 make 0.1 seconds, so about 87.06 of the 100 is left. The share is raised
    // to the power of the time, which makes the result independent of how that time is split into
    // steps.
    EXPECT_NEAR(body.Velocity().x, 100.0f * std::pow(0.25f, 0.1f), 0.01f);
}

TEST_F(Rigidbody2DTest, ABodyDestroyedMidFlightLeavesTheWorldStepping) {
    auto& doomed = Body("Doomed");
    auto& other = Body("Other");
    // `doomed` must not be used after this. The other body still has to fall in the following
    // frames.
    World().Destroy(doomed.Owner());
    Step(3);
    EXPECT_GT(Position(other).y, 0.0f);
}

}  // namespace
