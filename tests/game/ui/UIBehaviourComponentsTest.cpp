/*
 * Exercises small UI components one by one in an otherwise empty scene. Most tests build objects,
 * often inactive, set the public fields, attach counting listeners and then trigger the component
 * by activation, a direct call, a back press or elapsed time. Setting up before activation matters
 * because many of these components act at the moment they are switched on. Some tests also use the
 * preferences, where components keep counts and indices between activations.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/VFTGameManager.h"
#include "game/ui/AndroidBackButtonPushed.h"
#include "game/ui/AndroidBackButtonPushedWithInteraction.h"
#include "game/ui/AnimationModifyParameterByPrefs.h"
#include "game/ui/AnimatorRebind.h"
#include "game/ui/Apply2DForcesOnActivate.h"
#include "game/ui/CallOnActivate.h"
#include "game/ui/CallOnActivateDelay.h"
#include "game/ui/ChangeColor.h"
#include "game/ui/DisableIfNotAndroid.h"
#include "game/ui/EnableButtons.h"
#include "game/ui/MultiplyTextValue.h"
#include "game/ui/OrderSceneObject.h"
#include "game/ui/RebindAnimatorOnActivate.h"
#include "game/ui/SetTextViewValue.h"
#include "game/ui/ShowIfLessThan.h"
#include "game/ui/ShowObjectsByEnter.h"
#include "game/ui/SliderActionGreaterThan.h"
#include "tests/support/WorldTest.h"

namespace {

class UIBehaviourComponentsTest : public testing_support::WorldTest {
protected:
    UIBehaviourComponentsTest() {
        // The scene starts empty and has run a frame, so objects the tests add later join a scene
        // that is already running.
        scene_ = &LoadScene("Main", [](engine::Scene&) {});
        Step();
    }

    engine::SceneObject& Object(const std::string& name, bool active = true) {
        return scene_->CreateObject(name, active);
    }

    /// A counter of how often an event list ran.
    static void Count(engine::EventList<>& list, int& counter) {
        // The listener refers to the caller's counter, so the list must not run after that counter
        // has gone out of scope.
        list.Add([&counter] { ++counter; });
    }

    void PressBack() {
        World().Service<engine::Platform>().PressBack();
        // A press lasts a single frame, and this is the frame in which the components can see it.
        Step();
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(UIBehaviourComponentsTest, OneBackPressIsActedOnOnceAndOnlyByAnUncoveredScreen) {
    auto& covered = Object("Covered");
    auto& coveredGroup = covered.AddComponent<engine::CanvasGroup>();
    auto& coveredBack = covered.AddComponent<AndroidBackButtonPushedWithInteraction>();
    coveredBack.canvasGroup = &coveredGroup;
    auto& top = Object("Top");
    auto& topBack = top.AddComponent<AndroidBackButtonPushedWithInteraction>();
    topBack.canvasGroup = &top.AddComponent<engine::CanvasGroup>();
    int coveredRuns = 0;
    int topRuns = 0;
    Count(coveredBack.onBackPushed, coveredRuns);
    // Closing the top screen uncovers the other one within the same frame.
    topBack.onBackPushed.Add([&] {
        ++topRuns;
        coveredGroup.SetInteractable(true);
    });
    // Locks the lower screen, which is how a screen covered by another one is represented here.
    coveredGroup.SetInteractable(false);

    Step(3);
    EXPECT_EQ(topRuns + coveredRuns, 0);  // no press, nothing runs
    PressBack();
    EXPECT_EQ(topRuns, 1);
    EXPECT_EQ(coveredRuns, 0);
    PressBack();
    EXPECT_EQ(coveredRuns, 1);

    // This variant has no canvas group to consult. The two other screens are switched off below so
    // that they cannot take the press.
    auto& plain = Object("Plain").AddComponent<AndroidBackButtonPushed>();
    int plainRuns = 0;
    Count(plain.onBackPushed, plainRuns);
    top.SetActive(false);
    covered.SetActive(false);
    PressBack();
    Step();  // the press lasts one frame only
    EXPECT_EQ(plainRuns, 1);
}

TEST_F(UIBehaviourComponentsTest, BackKeyWithoutItsGroupOrUnderALockedParentIsIgnored) {
    auto& parent = Object("Parent");
    auto& parentGroup = parent.AddComponent<engine::CanvasGroup>();
    auto& child = parent.AddChild("Child");
    auto& back = child.AddComponent<AndroidBackButtonPushedWithInteraction>();
    int runs = 0;
    Count(back.onBackPushed, runs);
    // No group is assigned yet, and the component then ignores the key instead of treating itself
    // as uncovered.
    PressBack();
    EXPECT_EQ(runs, 0);

    back.canvasGroup = &child.AddComponent<engine::CanvasGroup>();
    // The child's own group stays interactable, so the press can be refused only because of the
    // parent's.
    parentGroup.SetInteractable(false);
    PressBack();
    EXPECT_EQ(runs, 0);
    parentGroup.SetInteractable(true);
    PressBack();
    EXPECT_EQ(runs, 1);
}

TEST_F(UIBehaviourComponentsTest, ActivationCallsRunOnEachSwitchAndTheDelayedOneAfterItsDelay) {
    auto& object = Object("Calls", false);
    auto& call = object.AddComponent<CallOnActivate>();
    auto& delayed = object.AddComponent<CallOnActivateDelay>();
    delayed.delay = 0.5f;
    int on = 0;
    int off = 0;
    int late = 0;
    Count(call.callOnActivate, on);
    Count(call.callOnDeactivate, off);
    Count(delayed.callOnActivate, late);

    object.SetActive(true);
    // Switched off right away, with the delayed call still pending.
    object.SetActive(false);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
    // The delay is 0.5 s: nothing has run at 0.4 s, and the call has run by 0.6 s.
    Runtime().AdvanceGameTime(0.4);
    EXPECT_EQ(late, 0);
    Runtime().AdvanceGameTime(0.2);
    EXPECT_EQ(late, 1);  // a delayed call outlives the switch-off
}

TEST_F(UIBehaviourComponentsTest, PhoneOnlyPartsStayOnTheDesktopBuild) {
    // Inactive at first, so the listener is in place before the activation that raises the event.
    auto& object = Object("GamesServices", false);
    auto& phoneOnly = object.AddComponent<DisableIfNotAndroid>();
    int runs = 0;
    Count(phoneOnly.onActivateAndroid, runs);
    object.SetActive(true);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(runs, 1);
}

TEST_F(UIBehaviourComponentsTest, SliderFiresOnceForItsLastValueAfterResting) {
    auto& object = Object("Volume");
    auto& slider = object.AddComponent<engine::Slider>();
    // The range has to reach past 6, the highest value set below.
    slider.SetMaxValue(10.0f);
    auto& watch = object.AddComponent<SliderActionGreaterThan>();
    watch._slider = &slider;
    watch.timeWithoutChange = 1.0f;
    watch.valueMinToThrowEvent = 5.0f;
    // The component does not subscribe by itself here; the slider's event is passed on to it by
    // hand.
    slider.OnValueChanged().Add([&watch](float) { watch.OnValueChange(); });
    std::vector<std::string> fired;
    watch.onValueChangeGreaterOrEqual.Add([&] { fired.push_back("greater"); });
    watch.onValueChangeLower.Add([&] { fired.push_back("lower"); });
    watch.onValueChangeAfterTime.Add([&] { fired.push_back("after"); });

    // The values come 0.15 s apart, well inside the 1 s rest, so each move starts the wait again.
    // The 6 is above the minimum of 5 but never rests long enough to count.
    for (const float value : {2.0f, 6.0f, 4.0f}) {
        slider.SetValue(value);
        Runtime().AdvanceGameTime(0.15);
    }
    EXPECT_FLOAT_EQ(watch.sliderTmpValue, 4.0f);
    Runtime().AdvanceGameTime(0.75);  // 0.9 s after the last move
    EXPECT_TRUE(fired.empty());
    // Now 1.1 s after the last move. The resting value 4 is below 5, so the lower event runs,
    // followed by the one that runs in either case.
    Runtime().AdvanceGameTime(0.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"lower", "after"}));
    // Two more seconds without a move must not fire anything again.
    Runtime().AdvanceGameTime(2.0);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(UIBehaviourComponentsTest, AnimatorsTakeTheStoredNumberAndRebindWhenAsked) {
    auto& object = Object("Animated", false);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.AddState("Idle", 1.0f);
    animator.AddInteger("Index");
    auto& byPrefs = object.AddComponent<AnimationModifyParameterByPrefs>();
    byPrefs.indexPrefsStringID = "TipIndex";
    byPrefs.paramName = "Index";
    byPrefs.animatorToModify = &animator;
    // Shares the object with the component that writes the stored number, so the checks below also
    // show that the number is there after both were activated.
    object.AddComponent<AnimatorRebind>();

    object.SetActive(true);
    // Nothing is stored under the key yet, and a missing number is passed on as -1.
    EXPECT_EQ(animator.GetInteger("Index"), -1);
    EXPECT_TRUE(animator.IsInitialized());
    // The stored number is read on activation, so the object has to go off and on to pick up the
    // 3.
    object.SetActive(false);
    World().Prefs().SetInt("TipIndex", 3);
    object.SetActive(true);
    EXPECT_EQ(animator.GetInteger("Index"), 3);

    auto& rebind = Object("Rebinder").AddComponent<RebindAnimatorOnActivate>();
    rebind.RebindAnimator();  // no animator: nothing to do
    rebind.animator = &animator;
    animator.SetInteger("Index", 9);
    // Rebinding puts the parameter back to 0. It does not return to the stored 3, because the
    // preferences are not read here.
    rebind.RebindAnimator();
    EXPECT_EQ(animator.GetInteger("Index"), 0);
}

TEST_F(UIBehaviourComponentsTest, PrizeIconsBurstWithADrawnImpulseThatIsKept) {
    auto& icon = Object("Icon", false);
    icon.AddComponent<engine::RectTransform>();
    auto& body = icon.AddComponent<engine::Rigidbody2D>();
    auto& burst = icon.AddComponent<Apply2DForcesOnActivate>();
    burst.rigidBody2D = &body;
    burst.applyRandomForce = true;
    burst.randomForceMin = {-200.0f, -900.0f};
    burst.randomForceMax = {200.0f, -600.0f};

    icon.SetActive(true);
    // The drawn impulse is written back to the force field, where it can be compared with the
    // velocity.
    const engine::Vector2 drawn = burst.force;
    EXPECT_GE(drawn.x, -200.0f);
    EXPECT_LE(drawn.x, 200.0f);
    EXPECT_GE(drawn.y, -900.0f);
    EXPECT_LE(drawn.y, -600.0f);
    // Holds because the body was at rest before the burst, so its velocity comes from this one
    // impulse.
    EXPECT_EQ(body.Velocity(), drawn);
    Step(5);
    // Negative y points up here, so an impulse between -900 and -600 takes the icon below 0.
    EXPECT_LT(icon.GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0.0f);  // flew up

    // Fixed bounds draw exactly them; without the random switch the authored force is used as is.
    burst.randomForceMin = burst.randomForceMax = {10.0f, 20.0f};
    icon.SetActive(false);
    icon.SetActive(true);
    EXPECT_EQ(burst.force, (engine::Vector2{10.0f, 20.0f}));
    burst.applyRandomForce = false;
    burst.force = {1.0f, 2.0f};
    // Clears the speed left by the earlier bursts, so the velocity compared below comes from the
    // authored force alone.
    body.SetVelocity({});
    icon.SetActive(false);
    icon.SetActive(true);
    EXPECT_EQ(body.Velocity(), (engine::Vector2{1.0f, 2.0f}));
}

TEST_F(UIBehaviourComponentsTest, ColourOrderAndButtonSwitches) {
    auto& image = Object("Picture").AddComponent<engine::Image>();
    auto& paint = Object("Paint").AddComponent<ChangeColor>();
    paint.image = &image;
    // No colour was set on the component, so this paints its default, opaque blue.
    paint.ChangeColorNow();
    EXPECT_EQ(image.GetColor(), (engine::Color{0.0f, 0.0f, 1.0f, 1.0f}));

    auto& parent = Object("Row");
    parent.AddChild("A");
    auto& b = parent.AddChild("B");
    auto& order = b.AddComponent<OrderSceneObject>();
    order.PutAtFirst();
    EXPECT_EQ(b.SiblingIndex(), 0);
    order.PutAtLast();
    // The row has two children, so the last place is index 1.
    EXPECT_EQ(b.SiblingIndex(), 1);

    auto& on = Object("On").AddComponent<engine::Button>();
    auto& off = Object("Off").AddComponent<engine::Button>();
    auto& buttons = Object("Buttons").AddComponent<EnableButtons>();
    buttons._enableComponents = {&on};
    // The list may hold an empty entry, which has to be skipped.
    buttons._disableComponents = {&off, nullptr};
    buttons.EnableComponents(true);
    EXPECT_TRUE(on.Enabled());
    EXPECT_FALSE(off.Enabled());
    EXPECT_TRUE(off.Interactable());  // the component was switched, not the flag
    buttons.changeInteractable = true;
    // Passing false swaps the roles of the two lists, and changeInteractable makes the call act on
    // the flag instead of the component. So the first button becomes locked and the second stays
    // interactable.
    buttons.EnableComponents(false);
    EXPECT_FALSE(on.Interactable());
    EXPECT_TRUE(off.Interactable());
}

TEST_F(UIBehaviourComponentsTest, MultiplyingALabelChangesOnlyWholeNumbersThatFit) {
    struct Case {
        std::string shown;
        int by;
        std::string expected;
    };
    // Surrounding spaces and a single sign are accepted, and the product is written back without
    // them: " 7 " times 3 gives "21". Text that is not one whole number stays exactly as it was.
    const std::vector<Case> cases{
        {"15", 2, "30"},
        {"15.5", 2, "15.5"},
        {"coins", 2, "coins"},
        {"", 3, ""},
        {" 7 ", 3, "21"},
        {"+4", -2, "-8"},
        {"--4", 2, "--4"},
        {"3000000000", 4, "12000000000"},       // beyond 32 bits is still a number
        {"9223372036854775807", 2, "9223372036854775807"},  // the product overflows: unchanged
        {"-9223372036854775807", 3, "-9223372036854775807"},
        {"99999999999999999999", 1, "99999999999999999999"},  // not a 64-bit number
    };
    auto& label = Object("Prize").AddComponent<engine::Text>();
    auto& multiply = Object("Double").AddComponent<MultiplyTextValue>();
    multiply.MultiplyTextValueNow(2);  // no label: nothing to do
    multiply._text = &label;
    for (const Case& c : cases) {
        label.SetText(c.shown);
        multiply.MultiplyTextValueNow(c.by);
        // Each case sets the label afresh, so a result does not carry over. The message names the
        // input and the factor when a case fails.
        EXPECT_EQ(label.GetText(), c.expected) << c.shown << " x " << c.by;
    }

    // Writes its value as it stands, so the text need not be a number.
    auto& set = Object("Set").AddComponent<SetTextViewValue>();
    set.text = &label;
    set.value = "x2";
    set.Value();
    EXPECT_EQ(label.GetText(), "x2");
}

TEST_F(UIBehaviourComponentsTest, HintShowsUntilItsCountReachesTheLimitAndAddSaturates) {
    auto& hint = Object("Hint", false);
    auto& holder = Object("Holder", false);
    auto& show = holder.AddComponent<ShowIfLessThan>();
    show.objectToDismiss = &hint;
    // The check is made when the holder becomes active, so each call switches it off first to
    // force a new one.
    const auto activation = [&] {
        holder.SetActive(false);
        holder.SetActive(true);
        return hint.ActiveSelf();
    };
    EXPECT_TRUE(activation());
    // Still shown the second time: an activation does not raise the count, only Add does.
    EXPECT_TRUE(activation());
    // The count goes from 0 to 1, which reaches the default limit, so the hint is no longer shown.
    show.Add(1);
    EXPECT_EQ(World().Prefs().GetInt("tmpShow"), 1);
    EXPECT_FALSE(activation());

    show.Add(-1);
    // With this off the component may hide the hint but not switch it on, so within the range the
    // hint keeps the state it was given by hand.
    show.letEnable = false;
    hint.SetActive(false);
    EXPECT_FALSE(activation());  // inside the range, but only ever hidden: keeps its state
    hint.SetActive(true);
    EXPECT_TRUE(activation());

    show.Add(std::numeric_limits<int>::max());
    // The count is already at the largest int, so adding 5 leaves it there instead of wrapping
    // round to a negative number.
    show.Add(5);
    EXPECT_EQ(World().Prefs().GetInt("tmpShow"), std::numeric_limits<int>::max());
    // The largest int plus the smallest gives -1. Adding the smallest again would fall one below
    // the range, so the count stops at the smallest int.
    show.Add(std::numeric_limits<int>::min());
    show.Add(std::numeric_limits<int>::min());
    EXPECT_EQ(World().Prefs().GetInt("tmpShow"), std::numeric_limits<int>::min());
    EXPECT_FALSE(activation());  // below minToShow
}

TEST_F(UIBehaviourComponentsTest, ObjectsByEnterMoveOnOncePerNewLevel) {
    std::vector<engine::SceneObject*> tips;
    auto& parent = Object("Tips");
    for (const char* name : {"Tip0", "Tip1", "Tip2"}) tips.push_back(&parent.AddChild(name));
    auto& show = Object("Show").AddComponent<ShowObjectsByEnter>();
    // Keeps the component from showing a tip by itself, so the sequence comes only from the calls
    // below.
    show.showOnStart = false;
    show.parentToDismissIfCantShow = &parent;
    for (auto* tip : tips) show.objectsToShow.emplace_back(tip);

    const auto shown = [&] {
        int index = -1;
        for (std::size_t i = 0; i < tips.size(); ++i) {
            // Keeps the last active index, so a later tip left switched on would show up as a
            // wrong number.
            if (tips[i]->ActiveSelf()) index = static_cast<int>(i);
        }
        return index;
    };
    std::vector<int> seen;
    for (const int level : {5, 5, 6, 6, 7}) {
        VFTGameManager::SetActualLevel(level);
        show.ShowObject();
        seen.push_back(shown());
    }
    // The first call at level 6 still shows Tip0 and the second shows Tip1. Level 7 keeps Tip1,
    // and level 8 brings Tip2.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 1}));
    VFTGameManager::SetActualLevel(8);
    show.ShowObject();
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(parent.ActiveSelf());
    VFTGameManager::SetActualLevel(9);
    show.ShowObject();
    // At level 9 the tips are used up. ActiveSelf ignores the parent, so -1 means the tips
    // themselves are off, and the parent is switched off as well.
    EXPECT_EQ(shown(), -1);
    EXPECT_FALSE(parent.ActiveSelf());
}

TEST_F(UIBehaviourComponentsTest, ObjectsByEnterShowOnTheirFirstFrame) {
    VFTGameManager::SetActualLevel(2);
    auto& tip = Object("Tip", false);
    auto& show = Object("Show").AddComponent<ShowObjectsByEnter>();
    show.objectsToShow.emplace_back(&tip);
    // Adding the component shows nothing yet. It acts on its first frame, which leaves time to
    // fill in the list.
    EXPECT_FALSE(tip.ActiveSelf());
    Step();
    EXPECT_TRUE(tip.ActiveSelf());
    // The level at which the tip was shown is stored, so that later calls can tell a new level
    // from the same one.
    EXPECT_EQ(World().Prefs().GetInt("SOBEnterlevel"), 2);
}

}  // namespace
