/*
 * Checks routines, which are coroutines that a component runs across frames, and the delayed calls
 * that work beside them. Stepper offers one routine for each kind of wait and counts how far it
 * got. The tests start one, advance the world frame by frame or by a stretch of time, and compare
 * the counts. Time scale and the log of faults are shared state that several tests change or
 * drain.
 */
#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

/// Counts the steps of its routines.
class Stepper : public Component {
public:
    int steps = 0, calls = 0;
    bool finished = false;
    // StopsItself stops the routine through this, so a test must store the started handle here
    // before the first wait ends.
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
    Routine EndOfFrames() {
        co_await EndOfFrame();
        ++steps;
        co_await EndOfFrame();
        ++steps;
    }
    Routine Throws() {
        co_await NextFrame();
        ++steps;
        // Using an empty handle raises a fault that ends the routine here, so the step after it is
        // never counted.
        Ref<Object>()->name = "never";
        ++steps;
    }
    Routine Forever() {
        for (;;) {
            co_await Seconds(0.f);
            ++steps;
        }
    }
    void Update() override { updatedAt.push_back(Time::Delta()); }
    void Count() { ++calls; }
    // Adds 100 so that a call which should have been cancelled shows up plainly among the ones and
    // tens of the others.
    void Other() { calls += 100; }

    std::vector<float> updatedAt;
};
TV_COMPONENT(Stepper, Component, Count, Other)

class Routines : public WorldTest {
protected:
    Stepper& stepper = *NewObject("stepper")->Add<Stepper>();
};

TEST_F(Routines, ConsecutiveTimedWaitsCarryTheirOvershoot) {
    // 100 waits of 0.12 seconds make 12 seconds. Each wait has to count from when the last was
    // due: were it to count from the frame that noticed, the lateness would add up and the last
    // wait would miss its frame.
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

    Stepper& zero = *NewObject("zero")->Add<Stepper>();
    zero.StartRoutine(zero.Forever());  // timed waits of 0, each after the last
    Step(3);
    // A wait of zero still gives up the frame, so the endless loop advances once per frame instead
    // of hanging.
    EXPECT_EQ(zero.steps, 3);
}

TEST_F(Routines, StopFromInsideRunsOnToTheNextWaitAndNoFurther) {
    stepper.handle = stepper.StartRoutine(stepper.StopsItself());
    Step();
    // The wait ends and counts 1, then Stop is called, and the code up to the next wait counts 2.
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
    // Switching the object back on doesn't revive the routine, while the delayed call, made before
    // the deactivation, still arrives once.
    EXPECT_EQ(stepper.steps, 0);
    EXPECT_EQ(stepper.calls, 1);
}

TEST_F(Routines, EndOfFrameWaitsForThisFramesDrawingOrTheNextOnes) {
    stepper.StartRoutine(stepper.EndOfFrames());
    EXPECT_EQ(stepper.steps, 0);
    Step();
    EXPECT_EQ(stepper.steps, 1);  // Started between frames: the next one's end.
    Step();
    EXPECT_EQ(stepper.steps, 2);
}

TEST_F(Routines, AFaultEndsOnlyThatRoutineAndInactiveObjectsStartNone) {
    const RoutineHandle handle = stepper.StartRoutine(stepper.Throws());
    Step(2);
    EXPECT_EQ(stepper.steps, 1);
    EXPECT_FALSE(handle);
    // Taking the faults also clears them, so the check at the end sees only the one from the
    // refused start.
    EXPECT_EQ(Log::TakeFaults().size(), 1u);

    stepper.object().SetActive(false);
    EXPECT_FALSE(stepper.StartRoutine(stepper.Forever()));
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("inactive")));
}

TEST_F(Routines, UntilAsksOnceAFrameStartingNow) {
    int asked = 0;
    Ref<Object> watched = NewObject("watched");
    const RoutineHandle handle = stepper.StartRoutine(Until([&] {
        ++asked;
        return !watched;
    }));
    EXPECT_EQ(asked, 1);
    Step(3);
    EXPECT_EQ(asked, 4);
    watched->Destroy();
    // The first of these frames asks while the object is still there, the second finds it gone and
    // ends the routine: 4 + 2 = 6 questions.
    Step(2);  // Still there until the frame's end.
    EXPECT_EQ(asked, 6);
    EXPECT_FALSE(handle);
}

TEST_F(Routines, AtTimeScaleZeroUpdatesAndFrameWaitsRunButTimedOnesHold) {
    stepper.StartRoutine(stepper.Waits(1, 0.01f));
    stepper.StartRoutine(stepper.EndOfFrames());
    stepper.CallAfter(0.01f, "Count");
    Time::SetScale(0.f);
    EXPECT_EQ(Time::Scale(), 1.f);  // From the next frame on.
    Step(3);
    // Both steps come from EndOfFrames; the timed wait of 0.01 seconds hasn't moved in three
    // frames.
    EXPECT_EQ(stepper.steps, 2);
    EXPECT_EQ(stepper.calls, 0);
    EXPECT_THAT(stepper.updatedAt, testing::ElementsAre(0.f, 0.f, 0.f));
    Time::SetScale(2.f);
    Step();
    // At double speed one frame is enough to end the held wait and to release the delayed call.
    EXPECT_EQ(stepper.steps, 3);
    EXPECT_EQ(stepper.calls, 1);
    EXPECT_EQ(stepper.updatedAt.back(), 2.f * Time::kStep);
}

TEST_F(Routines, DelayedCallsStackCancelByNameRepeatAndDieWithTheComponent) {
    stepper.CallAfter(0.5f, "Count");
    stepper.CallAfter(0.5f, "Count");
    stepper.CallAfter(0.5f, "Other");
    stepper.CancelCalls("Other");
    stepper.CallAfter(0.25f, [&] { stepper.calls += 10; });
    Run(0.25f);
    EXPECT_EQ(stepper.calls, 10);
    // At 0.5 seconds both Count calls arrive, since equal names don't replace each other: 10 + 1 +
    // 1 = 12.
    Run(0.25f);
    EXPECT_EQ(stepper.calls, 12);

    stepper.calls = 0;
    // First due at 0 and then every 0.1 seconds: 0, 0.1 and so on up to 0.9 are ten calls within
    // 0.95 seconds.
    stepper.CallEvery(0.f, 0.1f, "Count");
    Run(0.95f);
    EXPECT_EQ(stepper.calls, 10);
    stepper.CancelAllCalls();
    Run(1.f);
    EXPECT_EQ(stepper.calls, 10);

    Ref<Stepper> other = NewObject("other")->Add<Stepper>();
    int ran = 0;
    other->CallAfter(0.1f, [&] { ++ran; });
    other->CallEvery(0.1f, 0.1f, "Count");
    other->Remove();
    Run(1.f);
    EXPECT_EQ(ran, 0);

    // An unknown name is reported when the call is made; no frame passes before the check.
    stepper.CallAfter(1.f, "Missing");
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("Missing")));
}

TEST_F(Routines, DelayedDestructionCountsScaledTime) {
    Ref<Object> doomed = NewObject("doomed");
    doomed->Destroy(0.5f);
    Time::SetScale(0.5f);
    // Run counts unscaled time: 0.98 seconds at half speed are 0.49, just short of the 0.5 asked
    // for. The next 0.04 bring it to 0.51.
    Run(0.98f);
    EXPECT_TRUE(doomed);
    Run(0.04f);
    EXPECT_FALSE(doomed);
}

}  // namespace
}  // namespace tv
