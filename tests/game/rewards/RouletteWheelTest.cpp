/*
 * Spins a roulette wheel on a popup and checks its turning, its prize and the wait before the next
 * spin. The fixture joins a weighted draw, the component that turns the draw into a position, an
 * animator, a spin button and a 600 second timer. Spin hides the button, starts the wait and turns
 * the wheel over real time; the drawn value reaches stopped_ when the wheel comes to rest or is
 * hidden. The button returns once the timer has run out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/rewards/RouletteWheel.h"
#include "tests/game/rewards/TimerTest.h"

namespace {

using rewards_test::TimerTest;

class RouletteWheelTest : public TimerTest {
protected:
    RouletteWheelTest() {
        auto& scene = World().Scenes().ActiveScene();
        // Kept inactive until everything is wired, because the wheel checks its prizes and its
        // button when it is shown.
        popup_ = &scene.CreateObject("Roulette", false);
        auto& wheelObject = popup_->AddChild("Wheel");
        wheelTransform_ = &wheelObject.AddComponent<engine::RectTransform>();
        auto& animator = wheelObject.AddComponent<engine::Animator>();
        animator.AddFloat("RoulettePosition");
        animator.AddState("Idle", 1.0f);
        random_ = &popup_->AddComponent<RandomWeight>();
        for (int slice = 0; slice < 8; ++slice) {
            WeightRandomNumber number;
            number.value = static_cast<float>(slice);
            // Slice 5 alone carries weight, so each spin has a known result and the resting angle
            // can be checked exactly.
            number.weight = slice == 5 ? 1.0f : 0.0f;
            random_->numbers.push_back(std::move(number));
        }
        auto& modify = popup_->AddComponent<VFTModifyParametterRoulette>();
        modify.random = random_;
        modify.animator = &animator;
        modify.parametterName = "RoulettePosition";
        spinButton_ = &popup_->AddChild("Spin");
        timer_ = &popup_->AddComponent<UITimer>();
        timer_->SetTimerKey("rouletteNoMore");
        timer_->secondsToWait = 600;
        timer_->waitUntilPrizeEarned = false;
        wheel_ = &popup_->AddComponent<RouletteWheel>();
        wheel_->random = random_;
        wheel_->modifyParameter = &modify;
        wheel_->animator = &animator;
        wheel_->wheel = wheelTransform_;
        wheel_->spinButton = spinButton_;
        wheel_->timer = timer_;
        wheel_->onStopped.Add([this](float value) { stopped_.push_back(value); });
        popup_->SetActive(true);
    }

    engine::SceneObject* popup_;
    engine::RectTransform* wheelTransform_;
    RandomWeight* random_;
    engine::SceneObject* spinButton_;
    UITimer* timer_;
    RouletteWheel* wheel_;
    std::vector<float> stopped_;
};

TEST_F(RouletteWheelTest, ASpinTurnsTheWheelUntilTheDrawnSliceIsUnderThePointer) {
    EXPECT_TRUE(spinButton_->ActiveSelf());
    wheel_->Spin();
    EXPECT_FALSE(spinButton_->ActiveSelf()) << "no second spin while the wheel turns";
    EXPECT_DOUBLE_EQ(timer_->SecondsLeft(), 600.0) << "the wait starts with the spin";
    Runtime().AdvanceRealTime(1.0);
    EXPECT_TRUE(stopped_.empty());
    // The rotation adds up past 360 while turning and is back within one turn at rest, which is
    // why 135 can be expected below.
    const float turning = wheelTransform_->LocalRotation();
    EXPECT_GT(turning, 360.0f) << "a few whole turns first";
    Runtime().AdvanceRealTime(2.5);
    ASSERT_EQ(stopped_, std::vector<float>{5.0f});
    EXPECT_NEAR(wheelTransform_->LocalRotation(), RouletteWheel::RestingRotation(5.0f, 8), 1e-3);
    // A slice spans 45 degrees, so slice 5 starts 225 degrees round, and 360 - 225 = 135 brings it
    // to the top.
    EXPECT_NEAR(wheelTransform_->LocalRotation(), 135.0f, 1e-3) << "slice 5 of 8 is 225 degrees round";
    EXPECT_FALSE(spinButton_->ActiveSelf()) << "waiting for the next spin";
    wheel_->Spin();
    EXPECT_EQ(stopped_.size(), 1U);
    // Part of the wait already passed during the spin, so another 600 seconds surely ends it. The
    // frame after it lets the wheel notice.
    AdvanceClock(600);
    Step();
    EXPECT_TRUE(spinButton_->ActiveSelf()) << "the wait is over while the wheel is on screen";
}

TEST_F(RouletteWheelTest, HidingTheWheelMidSpinStillHandsOutThePrize) {
    wheel_->Spin();
    Runtime().AdvanceRealTime(0.5);
    popup_->SetActive(false);
    EXPECT_EQ(stopped_, std::vector<float>{5.0f});
    popup_->SetActive(true);
    // Longer than a whole spin, so a turn resumed after reopening would have paid a second time by
    // now.
    Runtime().AdvanceRealTime(4.0);
    EXPECT_EQ(stopped_.size(), 1U);
}

TEST_F(RouletteWheelTest, AWheelWithoutPrizesHidesItsButtonAndSaysSoOnce) {
    popup_->SetActive(false);
    // Emptied while the popup is hidden, so that the next activation is the one that finds no
    // prizes.
    random_->numbers.clear();
    popup_->SetActive(true);
    popup_->SetActive(false);
    popup_->SetActive(true);
    EXPECT_FALSE(spinButton_->ActiveSelf());
    EXPECT_EQ(Log().Count(std::string(RouletteWheel::NO_PRIZES_LOG) + "Roulette"), 1);
    wheel_->Spin();
    EXPECT_TRUE(stopped_.empty());
    EXPECT_EQ(Log().Count(RandomWeight::NO_NUMBERS_LOG), 0) << "nothing was drawn";
}

TEST_F(RouletteWheelTest, RestingRotationsPutEachPositionAtTheTop) {
    struct Case {
        float position;
        int slices;
        float rotation;
    };
    // The angle is 360 - position * 360 / slices, brought into one turn. Position 1.2 of 8 is 54
    // degrees round and gives 306; position 10 of 8 is 450 degrees, the same as 90, and gives 270;
    // position 0 gives 0 and not 360.
    for (const Case c : {Case{0, 8, 0}, Case{1, 8, 315}, Case{1.2f, 8, 306}, Case{2, 4, 180}, Case{10, 8, 270}}) {
        SCOPED_TRACE(c.position);
        EXPECT_NEAR(RouletteWheel::RestingRotation(c.position, c.slices), c.rotation, 1e-3);
    }
}

}  // namespace
