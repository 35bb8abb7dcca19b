/*
 * Drives an animator through its states by parameters, exit times and direct Play calls, and
 * checks where it ends up. States, parameters and transitions are declared while the object is
 * inactive; activating it enters the default state, and each Step or time advance then lets
 * transitions fire. Entry hooks append to a shared list, which shows the order and number of
 * entries. The clip tests also read back the position, scale and alpha that the animator writes to
 * its sibling components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::Animator;
using engine::AnimatorCondition;
using Mode = engine::AnimatorCondition::Mode;

/// An animator with states Idle (default, 1 s) and Out (0.5 s), entries recorded.
class AnimatorTest : public testing_support::WorldTest {
protected:
    // The object is created inactive, so the animator does not begin before a test has added its
    // own transitions. The references are initialized in the order of their declaration, and
    // object_ must be first because the others are made from it.
    AnimatorTest()
        : object_(World().Scenes().ActiveScene().CreateObject("Popup", false)),
          rect_(object_.AddComponent<engine::RectTransform>()),
          group_(object_.AddComponent<engine::CanvasGroup>()),
          animator_(object_.AddComponent<Animator>()) {
        animator_.AddState("Idle", 1.0f);
        animator_.AddState("Out", 0.5f);
        for (const char* state : {"Idle", "Out"}) {
            // `state` is captured by value: it points to a string literal, so it stays valid after
            // the loop.
            animator_.OnStateEnter(state, [this, state] { entered_.emplace_back(state); });
        }
    }

    // Activation enters Idle and records that. Clearing the list afterwards leaves only the
    // entries a test causes itself.
    void Start() {
        object_.SetActive(true);
        entered_.clear();
    }

    engine::SceneObject& object_;
    engine::RectTransform& rect_;
    engine::CanvasGroup& group_;
    Animator& animator_;
    std::vector<std::string> entered_;
};

// One row of the transition table. The members are plain function pointers, so the lambdas given
// for them cannot capture anything.
struct ConditionCase {
    const char* what;
    void (*declare)(Animator&);
    AnimatorCondition condition;
    void (*set)(Animator&);    ///< makes the condition hold
    void (*unset)(Animator&);  ///< a near miss that must not move the animator
};

TEST_F(AnimatorTest, TransitionsFollowEachKindOfParameter) {
    // Thresholds are strict: with Greater 2 the value 2 stays in Idle and 3 moves on, and the same
    // holds for Less. The near misses sit on or next to the limit for this reason.
    const ConditionCase cases[] = {
        {"bool true",
         [](Animator& a) { a.AddBool("p"); },
         {"p", Mode::If, 0},
         [](Animator& a) { a.SetBool("p", true); },
         [](Animator& a) { a.SetBool("p", false); }},
        {"bool false",
         [](Animator& a) { a.AddBool("p", true); },
         {"p", Mode::IfNot, 0},
         [](Animator& a) { a.SetBool("p", false); },
         [](Animator& a) { a.SetBool("p", true); }},
        {"int greater",
         [](Animator& a) { a.AddInteger("p"); },
         {"p", Mode::Greater, 2},
         [](Animator& a) { a.SetInteger("p", 3); },
         [](Animator& a) { a.SetInteger("p", 2); }},
        {"int less",
         [](Animator& a) { a.AddInteger("p", 5); },
         {"p", Mode::Less, 2},
         [](Animator& a) { a.SetInteger("p", 1); },
         [](Animator& a) { a.SetInteger("p", 2); }},
        {"int equals",
         [](Animator& a) { a.AddInteger("p"); },
         {"p", Mode::Equals, 3},
         [](Animator& a) { a.SetInteger("p", 3); },
         [](Animator& a) { a.SetInteger("p", 4); }},
        {"int not equal",
         [](Animator& a) { a.AddInteger("p", 3); },
         {"p", Mode::NotEqual, 3},
         [](Animator& a) { a.SetInteger("p", -1); },
         [](Animator& a) { a.SetInteger("p", 3); }},
        {"float greater",
         [](Animator& a) { a.AddFloat("p"); },
         {"p", Mode::Greater, 0.5},
         [](Animator& a) { a.SetFloat("p", 0.75f); },
         [](Animator& a) { a.SetFloat("p", 0.5f); }},
        {"float less",
         [](Animator& a) { a.AddFloat("p", 1); },
         {"p", Mode::Less, 0.5},
         [](Animator& a) { a.SetFloat("p", 0.25f); },
         [](Animator& a) { a.SetFloat("p", 0.5f); }},
        {"trigger",
         [](Animator& a) { a.AddTrigger("p"); },
         {"p", Mode::If, 0},
         [](Animator& a) { a.SetTrigger("p"); },
         [](Animator& a) { a.ResetTrigger("p"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own object and animator, so the parameter "p" can have another type
        // every time.
        auto& object = World().Scenes().ActiveScene().CreateObject(c.what, false);
        auto& a = object.AddComponent<Animator>();
        a.AddState("Idle", 1.0f);
        a.AddState("Next", 1.0f);
        c.declare(a);
        a.AddTransition("Idle", "Next").When(c.condition.parameter, c.condition.mode, c.condition.threshold);
        object.SetActive(true);
        // The condition is made true and then false again before the step. The animator must stay,
        // which shows that conditions are read during the step and not at the moment of setting.
        c.set(a);
        c.unset(a);
        Step();
        EXPECT_EQ(a.CurrentStateName(), "Idle");
        c.set(a);
        Step();
        EXPECT_EQ(a.CurrentStateName(), "Next");
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    animator_.AddTrigger("next");
    animator_.AddBool("ready");
    // Both conditions must hold at once for this transition.
    animator_.AddTransition("Idle", "Out").WhenTrigger("next").WhenBool("ready", true);
    // This way back waits for the same trigger. It would fire in the steps after the first move if
    // the trigger were not cleared by its use.
    animator_.AddTransition("Out", "Idle").WhenTrigger("next");
    Start();

    animator_.SetTrigger("next");
    Step(3);
    EXPECT_TRUE(animator_.IsInState("Idle")) << "the other condition does not hold";
    EXPECT_TRUE(animator_.IsTriggerSet("next")) << "an unused trigger waits";
    animator_.SetBool("ready", true);
    Step();
    EXPECT_TRUE(animator_.IsInState("Out"));
    EXPECT_FALSE(animator_.IsTriggerSet("next"));
    Step(3);
    EXPECT_TRUE(animator_.IsInState("Out")) << "one trigger moves the animator once";
    EXPECT_EQ(entered_, (std::vector<std::string>{"Out"})) << "the hook runs once per entry";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheState) {
    // Without a parameter condition, this transition depends only on Out having played to its end.
    animator_.AddTransition("Out", "Idle").WithExitTime();
    animator_.AddTrigger("out");
    animator_.AddAnyStateTransition("Out").WhenTrigger("out");
    Start();
    animator_.SetTrigger("out");
    Step();
    ASSERT_TRUE(animator_.IsInState("Out"));
    // Out lasts 0.5 s, so 0.4 s is 0.8 of it. The next 0.15 s pass the end and let the exit
    // transition fire.
    Runtime().AdvanceGameTime(0.4);
    EXPECT_TRUE(animator_.IsInState("Out"));
    EXPECT_NEAR(animator_.NormalizedTime(), 0.8f, 0.05f);
    Runtime().AdvanceGameTime(0.15);
    EXPECT_TRUE(animator_.IsInState("Idle"));
    EXPECT_EQ(entered_, (std::vector<std::string>{"Out", "Idle"}));
    Step(120);
    EXPECT_EQ(entered_.size(), 2u) << "an any-state transition does not restart its own state";
}

// Out has no transition leaving it here, so the animator stays there and holds the clip's last
// values.
TEST_F(AnimatorTest, TheClipMovesPositionScaleAndAlphaOverTheState) {
    animator_.FindState("Out")
        ->Animate(engine::AnimationTrack::Position({0, 0}, {100, -200}))
        .Animate(engine::AnimationTrack::Scale({1, 1}, {0, 0}, engine::Easing::EaseInOut))
        .Animate(engine::AnimationTrack::Alpha(1, 0));
    Start();
    animator_.Play("Out");
    // Play applies the clip's first values at once, without waiting for a step, so no frame shows
    // the object in its old place.
    EXPECT_EQ(rect_.AnchoredPosition(), (engine::Vector2{0, 0})) << "the clip is at its start on entry";
    EXPECT_FLOAT_EQ(group_.Alpha(), 1);

    World().GetTime().SetTimeScale(0.5);
    Runtime().AdvanceRealTime(0.5);  // a quarter of a second of game time: the middle
    EXPECT_NEAR(rect_.AnchoredPosition().x, 50, 2);
    EXPECT_NEAR(rect_.AnchoredPosition().y, -100, 4);
    EXPECT_NEAR(rect_.LocalScale().x, 0.5f, 0.05f);
    EXPECT_NEAR(group_.Alpha(), 0.5f, 0.04f);

    // At half speed this adds 0.5 s of game time, 0.75 s in all. That is past the 0.5 s of Out, so
    // the values and the normalized time stop at their ends.
    Runtime().AdvanceRealTime(1.0);
    EXPECT_EQ(rect_.AnchoredPosition(), (engine::Vector2{100, -200}));
    EXPECT_EQ(rect_.LocalScale(), (engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(group_.Alpha(), 0);
    EXPECT_FLOAT_EQ(animator_.NormalizedTime(), 1);
}

// Both advances last 1.1 s, longer than the 1 s of Idle. With a time scale of 0 the first one
// brings no progress; after the switch to unscaled time the second completes the state.
TEST_F(AnimatorTest, UnscaledTimeKeepsMovingWhileTheGameIsPaused) {
    animator_.AddTransition("Idle", "Out").WithExitTime();
    Start();
    World().GetTime().SetTimeScale(0);
    Runtime().AdvanceRealTime(1.1);
    EXPECT_TRUE(animator_.IsInState("Idle"));
    animator_.SetUpdateMode(Animator::UpdateMode::UnscaledTime);
    Runtime().AdvanceRealTime(1.1);
    EXPECT_TRUE(animator_.IsInState("Out"));
}

TEST_F(AnimatorTest, EasingsStartAndEndOnTheirValuesAndBackOvershoots) {
    using engine::Easing;
    for (Easing e : {Easing::Linear, Easing::EaseIn, Easing::EaseOut, Easing::EaseInOut, Easing::EaseOutBack}) {
        EXPECT_NEAR(engine::Ease(e, 0), 0, 1e-6f);
        EXPECT_NEAR(engine::Ease(e, 1), 1, 1e-6f);
    }
    EXPECT_LT(engine::Ease(Easing::EaseIn, 0.5f), 0.5f);
    EXPECT_GT(engine::Ease(Easing::EaseOut, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(engine::Ease(Easing::EaseInOut, 0.5f), 0.5f);
    // The overshoot lies before the end: the curve passes 1 and comes back to it.
    EXPECT_GT(engine::Ease(Easing::EaseOutBack, 0.8f), 1.0f);
}

// Deactivating drops the current state and the parameter values, and activating enters the default
// state again, running its entry hook. With the keep flag set, the state survives being hidden.
TEST_F(AnimatorTest, HidingResetsTheAnimatorSoTheOpeningPlaysAgain) {
    animator_.AddBool("timeOver");
    Start();
    animator_.Play("Out");
    animator_.SetBool("timeOver", true);
    object_.SetActive(false);
    EXPECT_FALSE(animator_.IsInitialized());
    object_.SetActive(true);
    EXPECT_TRUE(animator_.IsInState("Idle"));
    // The bool is back at its declared default, so a flag from the last showing does not steer the
    // next one.
    EXPECT_FALSE(animator_.GetBool("timeOver"));
    EXPECT_EQ(entered_, (std::vector<std::string>{"Out", "Idle"}));

    animator_.SetKeepStateOnDisable(true);
    animator_.Play("Out");
    object_.SetActive(false);
    object_.SetActive(true);
    EXPECT_TRUE(animator_.IsInState("Out"));
    // Rebind returns to the default state even with the keep flag set.
    animator_.Rebind();
    EXPECT_TRUE(animator_.IsInState("Idle"));
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreReportedAndChangeNothing) {
    animator_.AddBool("shown");
    Start();
    // "shown" exists, but as a bool. A setter of another type treats it as not declared and leaves
    // its value alone.
    animator_.SetInteger("shown", 3);
    EXPECT_TRUE(Log().Contains("Animator on Popup: cannot set int parameter \"shown\", it is not declared"));
    EXPECT_FALSE(animator_.GetBool("shown"));
    // Reading an unknown parameter gives 0.
    EXPECT_EQ(animator_.GetInteger("missing"), 0);
    animator_.Play("Nowhere");
    EXPECT_TRUE(Log().Contains("Animator on Popup: no state \"Nowhere\" to play"));
    EXPECT_TRUE(animator_.IsInState("Idle"));
}

// Counts its calls through a reference to the test's variable, because the animator owns the hook
// and the test keeps no pointer to it.
class NextLevelHook : public engine::AnimatorStateHook {
public:
    explicit NextLevelHook(int& fills) : fills_(fills) {}
    void OnStateEnter(Animator& animator, const std::string& state) override {
        EXPECT_EQ(state, "Out");
        ++fills_;
        animator.SetTrigger("next");  // a hook may drive the animator on
    }

private:
    int& fills_;
};

TEST_F(AnimatorTest, AHookObjectRunsOnEntryAndMayDriveTheAnimator) {
    int fills = 0;
    animator_.AddTrigger("next");
    animator_.AddStateHook("Out", std::make_unique<NextLevelHook>(fills));
    animator_.AddTransition("Out", "Idle").WhenTrigger("next");
    Start();
    animator_.Play("Out");
    // The hook has already run when Play returns, before any step.
    EXPECT_EQ(fills, 1);
    // The trigger set inside the hook is kept until this step, where it takes the animator back to
    // Idle. Idle has no hook object, so the count stays at 1.
    Step();
    EXPECT_TRUE(animator_.IsInState("Idle"));
    EXPECT_EQ(fills, 1);
}

}  // namespace
