#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

/// Counts the steps of its routines.
class Stepper : public Component {
public:
    int steps = 0, calls = 0;
    bool finished = false;
    RoutineHandle handle;

    Routine Waits(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            co_await Seconds(seconds);
            ++steps;
        }
        finished = true;
    }
    Routine Inner() {
        ++steps;
        co_await NextFrame();
        ++steps;
    }
    Routine Outer() {
        co_await Inner();
        ++steps;
        co_await Inner();
        finished = true;
    }
    Routine StopsItself() {
        co_await NextFrame();
        ++steps;
        handle.Stop();
        ++steps;  // Runs on to the next wait.
        co_await NextFrame();
        ++steps;
    }
    void Count() { ++calls; }
};
TV_COMPONENT(Stepper, Component, Count)

class Routines : public WorldTest {
protected:
    Stepper& stepper = *NewObject("stepper")->Add<Stepper>();
};

TEST_F(Routines, ConsecutiveTimedWaitsCarryTheirOvershoot) {
    stepper.StartRoutine(stepper.Waits(100, 0.12f));
    Run(12.f - Time::kStep);
    EXPECT_EQ(stepper.steps, 99);
    Step();
    EXPECT_TRUE(stepper.finished);
}

TEST_F(Routines, AWaitOfZeroLastsOneFrameAndTheFirstStepRunsInTheStartCall) {
    stepper.StartRoutine(stepper.Outer());
    EXPECT_EQ(stepper.steps, 1);
    Step();
    EXPECT_EQ(stepper.steps, 4);  // the inner's end, the outer's step, and the second inner's first step
    Step();
    EXPECT_TRUE(stepper.finished);
}

TEST_F(Routines, StopFromInsideRunsOnToTheNextWaitAndNoFurther) {
    stepper.handle = stepper.StartRoutine(stepper.StopsItself());
    Step();
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_FALSE(stepper.handle);
    Step(3);
    EXPECT_EQ(stepper.steps, 2);
}

TEST_F(Routines, DeactivationStopsForGoodButDelayedCallsSurvive) {
    const RoutineHandle handle = stepper.StartRoutine(stepper.Waits(3, 0.1f));
    stepper.CallAfter(0.2f, "Count");
    stepper.object().SetActive(false);
    EXPECT_FALSE(handle);
    stepper.object().SetActive(true);
    Run(1.f);
    EXPECT_EQ(stepper.steps, 0);
    EXPECT_EQ(stepper.calls, 1);
}

}  // namespace
}  // namespace tv
