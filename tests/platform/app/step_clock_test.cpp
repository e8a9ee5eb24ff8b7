/*
 * Feeds StepClock made-up frame lengths and checks how many steps of a sixtieth of a second it
 * hands back, without a window or any real waiting.
 */
#include <gtest/gtest.h>

#include "platform/app/window_loop.hpp"

namespace tv {
namespace {

TEST(StepClock, SixtyStepsASecondAtAnyRefreshRate) {
    struct Case {
        double hertz;
        int fewest, most;  ///< Steps in one shown frame.
    };
    // Each rate runs for 60 s. 60.05 Hz gives 3603 frames for about 3600 steps, so a few frames
    // take none; 59.94 Hz gives 3596, so a few take two.
    const Case cases[] = {{30.0, 2, 2}, {59.94, 1, 2}, {60.0, 1, 1}, {60.05, 0, 1}, {75.0, 0, 1}, {144.0, 0, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hertz);
        StepClock clock;
        int steps = 0, fewest = 99, most = 0;
        for (int frame = 0; frame < static_cast<int>(test.hertz * 60); ++frame) {
            const int taken = clock.Advance(1.0 / test.hertz);
            steps += taken;
            fewest = std::min(fewest, taken);
            most = std::max(most, taken);
        }
        EXPECT_NEAR(steps, 3600, 1);
        EXPECT_EQ(fewest, test.fewest);
        EXPECT_EQ(most, test.most);
    }
}

TEST(StepClock, AStallIsForgottenNotRacedThrough) {
    StepClock clock;
    // Two seconds would be 120 steps. The surplus over the cap is dropped, so the next ordinary
    // frame owes at most two.
    EXPECT_EQ(clock.Advance(2.0), StepClock::kMostSteps);
    EXPECT_LE(clock.Advance(1.0 / 60), 2);
    EXPECT_EQ(clock.Advance(-5.0), 0);
    clock.Reset();
    EXPECT_NEAR(clock.UntilNextStep(), 1.0 / 60, 0.003);
}

}  // namespace
}  // namespace tv
