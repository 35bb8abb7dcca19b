/*
 * Checks that several frame requests collapse into one deadline, the soonest, given as an absolute
 * real time, and that taking it leaves nothing behind.
 */
#include <gtest/gtest.h>

#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/FrameRequests.h"

namespace {

TEST(FrameRequestsTest, TheEarliestDeadlineWinsAndIsTakenOnce) {
    engine::HeadlessRuntime runtime;
    // Moves real time off zero, so a deadline returned as a mere delay would not match now + 0.3.
    runtime.AdvanceRealTime(2.0);
    auto& requests = runtime.GetWorld().Service<engine::FrameRequests>();
    const double now = runtime.GetWorld().GetTime().RealTime();
    EXPECT_FALSE(requests.TakeDeadline());
    requests.RequestIn(0.8);
    requests.RequestIn(0.3);
    requests.RequestIn(5.0);
    requests.RequestIn(-1.0 + 1.5);  // 0.5: later than 0.3
    const auto deadline = requests.TakeDeadline();
    ASSERT_TRUE(deadline);
    EXPECT_DOUBLE_EQ(*deadline, now + 0.3);
    EXPECT_FALSE(requests.TakeDeadline());
    requests.RequestIn(-4.0);
    EXPECT_DOUBLE_EQ(*requests.TakeDeadline(), now) << "a deadline already past asks for a frame now";
}

}  // namespace
