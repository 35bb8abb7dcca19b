/*
 * Checks a component that changes one named parameter of an animator it points to. The fixture
 * puts the animator and the component on separate objects, so one can be missing or destroyed
 * while the other lives on. Tests choose the parameter by name, call a change and read the value
 * back from the animator.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "game/ui/AnimationModifyParameter.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::WorldTest;

class AnimationModifyParameterTest : public WorldTest {
protected:
    AnimationModifyParameterTest() {
        auto& object = World().Scenes().ActiveScene().CreateObject("NextLevel");
        animator_ = &object.AddComponent<engine::Animator>();
        // Parameters are declared by type and looked up by name, so the tests have to use names
        // added here with the matching kind of call.
        animator_->AddBool("Open");
        animator_->AddInteger("Page");
        animator_->AddTrigger("Next");
        animator_->AddTrigger("Close");
        animator_->AddState("Idle", 1.0f);
        modify_ = &World().Scenes().ActiveScene().CreateObject("NextButton").AddComponent<AnimationModifyParameter>();
        modify_->animator = animator_;
    }

    engine::Animator* animator_;
    AnimationModifyParameter* modify_;
};

TEST_F(AnimationModifyParameterTest, BoolIsSetOrInverted) {
    modify_->parameter = "Open";
    modify_->ChangeBool();
    EXPECT_TRUE(animator_->GetBool("Open"));
    modify_->ChangeBool();
    EXPECT_FALSE(animator_->GetBool("Open")) << "twice leaves it as it was";
    // Unlike ChangeBool, SetBool gives the same result when repeated.
    modify_->SetBool(true);
    modify_->SetBool(true);
    EXPECT_TRUE(animator_->GetBool("Open"));
}

TEST_F(AnimationModifyParameterTest, IntAndTriggers) {
    modify_->parameter = "Page";
    modify_->SetInt(3);
    EXPECT_EQ(animator_->GetInteger("Page"), 3);
    modify_->parameter = "Next";
    modify_->ChangeTriggerVoid();
    EXPECT_TRUE(animator_->IsTriggerSet("Next"));
    // The name passed here is used in place of `parameter`, which is still "Next".
    modify_->ChangeTrigger("Close");
    EXPECT_TRUE(animator_->IsTriggerSet("Close"));
}

TEST_F(AnimationModifyParameterTest, WithoutAnAnimatorEveryChangeWarnsAndDoesNothing) {
    // Holds each way of changing a parameter, so that the missing-animator check covers them all;
    // a new method needs its own entry.
    const std::function<void(AnimationModifyParameter&)> changes[] = {
        [](AnimationModifyParameter& m) { m.ChangeTrigger("Next"); },
        [](AnimationModifyParameter& m) { m.ChangeTrigger(); },
        [](AnimationModifyParameter& m) { m.ChangeTriggerVoid(); },
        [](AnimationModifyParameter& m) { m.ChangeBool(); },
        [](AnimationModifyParameter& m) { m.SetBool(true); },
        [](AnimationModifyParameter& m) { m.SetInt(2); },
    };
    modify_->parameter = "Next";
    modify_->animator = nullptr;
    for (const auto& change : changes) {
        Log().Clear();
        change(*modify_);
        // The warning ends with the name of the component's object, not the animator's, and comes
        // once per call.
        EXPECT_EQ(Log().Count("There is no animator assigned NextButton"), 1);
    }
    EXPECT_FALSE(animator_->IsTriggerSet("Next"));
}

TEST_F(AnimationModifyParameterTest, DestroyedAnimatorCountsAsNone) {
    World().Destroy(animator_->Owner());
    // Destruction takes effect by the end of this step. After it animator_ dangles and must not be
    // used, while the component has to notice that its reference is gone.
    Step();
    modify_->ChangeTrigger("Next");
    EXPECT_TRUE(Log().Contains("There is no animator assigned NextButton"));
}

}  // namespace
