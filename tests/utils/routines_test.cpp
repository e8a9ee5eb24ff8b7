/*
 * Runs the CoroutineUtils and MotionUtils routines on a host component and checks what their step
 * callbacks receive and when finish is called. Start runs a routine up to its first wait at once,
 * then Step and Run advance it at 60 frames a second. The fixture's callbacks collect into
 * finished and points, which add up over a whole test, so later checks include the earlier
 * routines unless the points are cleared first.
 */
#include <vector>

#include "platform/physics/collider.hpp"
#include "platform/scene/time.hpp"
#include "support/world_test.hpp"
#include "utils/coroutine_utils.hpp"
#include "utils/motion_utils.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// Routines are started between frames, so their first wait ends with the next frame.
class RoutinesTest : public WorldTest {
protected:
    struct Host : Component {};

    void SetUp() override { Step(); }

    RoutineHandle Start(Routine routine) { return host->StartRoutine(std::move(routine)); }
    float Now() const { return static_cast<float>(Time::Now()); }

    Ref<Host> host = NewObject("host")->Add<Host>();
    int finished = 0;
    Action finish = [this] { ++finished; };
    std::vector<Vec3> points;
    PointStep record = [this](Vec3 point) { points.push_back(point); };
};

TEST_F(RoutinesTest, WaitFinishesAtTheFrameThatReachesItsDuration) {
    const RoutineHandle at0 = Start(CoroutineUtils::WaitSeconds(0.f, finish));
    EXPECT_EQ(finished, 1);  // inside the start call
    // A routine that is over before its first wait leaves no live handle.
    EXPECT_FALSE(at0);

    // 15 frames make 0.25 s, short of 0.26; the 16th reaches 0.267.
    Start(CoroutineUtils::WaitSeconds(0.26f, finish));
    Step(15);  // 0.25 s
    EXPECT_EQ(finished, 1);
    Step();
    EXPECT_EQ(finished, 2);

    Start(CoroutineUtils::WaitSeconds(0.1f, nullptr));  // no finish callback is fine
    Start(CoroutineUtils::WaitSeconds(0.1f, finish));
    Time::SetScale(0.f);
    Run(1.f);
    EXPECT_EQ(finished, 2);
    Time::SetScale(1.f);
    Run(0.11f);
    EXPECT_EQ(finished, 3);
}

TEST_F(RoutinesTest, BlinkFlipsAtItsRateAndFinishesAfterTheLastWait) {
    std::vector<std::pair<bool, float>> blinks;
    float finishedAt = -1.f;
    const float start = Now();
    // Flips fall at 0, 0.25, 0.5 and 0.75 s, and finish comes at 1 s. A wait ends on a frame,
    // hence the tolerance of one step.
    Start(CoroutineUtils::Blink(
        1.f, 0.25f, [&](bool on) { blinks.emplace_back(on, Now() - start); }, [&] { finishedAt = Now() - start; }));
    ASSERT_EQ(blinks.size(), 1u);  // the first comes at once
    Run(1.1f);
    const float frame = Time::kStep;
    EXPECT_THAT(blinks, ElementsAre(Pair(true, 0.f), Pair(false, testing::FloatNear(0.25f, frame)),
                                    Pair(true, testing::FloatNear(0.5f, frame)),
                                    Pair(false, testing::FloatNear(0.75f, frame))));
    EXPECT_NEAR(finishedAt, 1.f, frame);

    int calls = 0;
    // Flips at 0 and 0.25 s fit into 0.3 s and a third at 0.5 s would not, so two calls are
    // expected.
    Start(CoroutineUtils::Blink(
        0.3f, 0.25f, [&](bool) { ++calls; }, finish));
    Time::SetScale(0.f);
    Run(1.f);
    EXPECT_EQ(calls, 1);  // the timed wait halts with the game
    Time::SetScale(1.f);
    Run(1.f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(finished, 1);
}

TEST_F(RoutinesTest, LerpSendsTheStartButNeverTheEnd) {
    std::vector<float> values;
    Start(CoroutineUtils::Lerp(
        1.f, 0.f, 10.f, [&](float value) { values.push_back(value); }, finish));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0.f);
    Run(1.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // The last value sent is about 59/60 of the way, 9.83, so a caller that needs the exact end
    // has to set it in finish.
    EXPECT_LT(values.back(), 10.f);
    EXPECT_GT(values.back(), 9.5f);
    EXPECT_NEAR(static_cast<float>(values.size()), 60.f, 1.f);

    Start(CoroutineUtils::Lerp(0.5f, Vec3{0, 0, 0}, Vec3{0, 4, 0}, record, nullptr));
    Run(0.25f);
    EXPECT_EQ(points.front(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(points.back().y, 2.f, 0.1f);
}

TEST_F(RoutinesTest, LinearTakesOneOverSpeedSecondsWhateverTheLength) {
    // Speed 2 gives 1 / 2 = 0.5 s for the 10 units, so finish is still to come at 0.45 s and done
    // by 0.55 s.
    Start(MotionUtils::Linear({0, 0, 0}, {10, 0, 0}, record, finish, 2.f));
    EXPECT_EQ(points.at(0), (Vec3{0, 0, 0}));
    Run(0.45f);
    EXPECT_EQ(finished, 0);
    Run(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(points.back().x, 10.f);

    points.clear();
    // There is no distance to cover, yet at speed 4 it still takes 0.25 s and sends about 15 equal
    // points.
    Start(MotionUtils::Linear({1, 2, 3}, {1, 2, 3}, record, finish, 4.f));
    Run(0.5f);
    EXPECT_EQ(finished, 2);
    EXPECT_NEAR(static_cast<float>(points.size()), 15.f, 1.f);
    for (const Vec3 point : points) EXPECT_EQ(point, (Vec3{1, 2, 3}));
}

TEST_F(RoutinesTest, LinearObjectFollowsItsTargetAndLandsOnIt) {
    const Ref<Object> target = NewObject("target");
    target->SetPosition(Vec3{10, 0, 0});
    target->Add<BoxCollider>()->SetOffset({0.f, 0.5f});  // aims at the hit box
    std::uint64_t lastStep = 0, finishedAt = 0;
    Start(MotionUtils::LinearObject(
        {0, 0, 0}, target,
        [&](Vec3 point) {
            record(point);
            lastStep = Time::Frame();
        },
        [&] { finishedAt = Time::Frame(); }, 2.f));
    // Unlike Linear, which sends its start first, this routine moves before its first callback.
    EXPECT_GT(points.at(0).x, 0.f);  // already past the start
    // Ten frames are a third of the 0.5 s flight; the rest has to bend towards the moved target.
    Step(10);
    target->SetPosition(Vec3{20, -4, 0});
    Run(0.5f);
    EXPECT_EQ(points.back(), (Vec3{20, -3.5f, 0}));  // exactly on the moved target's box
    EXPECT_EQ(finishedAt, lastStep + 1);

    points.clear();
    const Ref<Object> doomed = NewObject("doomed");
    doomed->SetPosition(Vec3{-6, 0, 0});
    Start(MotionUtils::LinearObject({0, 0, 0}, doomed, record, finish, 2.f));
    Step(10);
    doomed->Destroy();
    Run(0.5f);
    EXPECT_EQ(points.back(), (Vec3{-6, 0, 0}));  // flies on to where it was last seen
    EXPECT_EQ(finished, 1);

    // A pooled target is parked far away when it goes back: the same.
    points.clear();
    const Ref<Object> pooled = NewObject("pooled");
    pooled->SetPosition(Vec3{6, 0, 0});
    Start(MotionUtils::LinearObject({0, 0, 0}, pooled, record, finish, 2.f));
    Step(10);
    // No frame runs between these two calls, so the routine next meets the target inactive and
    // already far away. It must keep the last place where the target was active.
    pooled->SetActive(false);
    pooled->SetPosition(Vec3{-100, -100, -100});
    Run(0.5f);
    EXPECT_EQ(points.back(), (Vec3{6, 0, 0}));
    EXPECT_EQ(finished, 2);
}

TEST_F(RoutinesTest, CurveArcsThroughItsTopHalfway) {
    Start(MotionUtils::Curve({0, 0, 5}, {4, 0, 0}, record, finish, 1.f, 2.f));
    Run(1.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(points.front(), (Vec3{0, 0, 0}));
    const auto top = std::max_element(points.begin(), points.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; });
    // One frame covers 4 / 60 = 0.067 in x, so the tolerance allows the highest sample to be one
    // frame off the middle.
    EXPECT_NEAR(top->x, 2.f, 0.07f);
    EXPECT_NEAR(top->y, 0.25f, 1e-3f);
    EXPECT_LT(points.back().x, 4.f);
    // The start's z of 5 is dropped from the first point on.
    for (const Vec3 point : points) EXPECT_EQ(point.z, 0.f);
}

}  // namespace
}  // namespace tv
