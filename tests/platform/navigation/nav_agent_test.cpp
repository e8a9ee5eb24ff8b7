/*
 * Checks that an agent walks round a pillar to its destination, frame by frame, over the ground of
 * a WalkableArea. SetDestination plans a way, each Step moves the agent along it, and Path,
 * RemainingDistance and Destination tell what is left. The fixture counts the agent's events, so a
 * test can tell an arrival from a stop and a new walk from a changed one. Moves from outside, a
 * switched-off object and destinations off the ground are checked against the same way.
 */
#include "platform/navigation/nav_agent.hpp"

#include "platform/navigation/walkable_area.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::ElementsAre;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

/// Ground from x 0 to 20 and y 0 to 6, with a pillar from x 9 to 11 and y 1 to 5 in the middle; an agent at (2, 3).
class Walking : public WorldTest {
protected:
    void SetUp() override {
        map_ = Make(R"(
position: [10, 0]
WalkableArea:
  outline: [[-10, 0], [10, 0], [10, 6], [-10, 6]]
  holes: [[[-1, 1], [1, 1], [1, 5], [-1, 5]]]
)");
        Ref<Object> unit = NewObject("unit");
        unit->SetLocalPosition({2, 3, 0});
        agent_ = unit->Add<NavAgent>();
        agent_->destinationReached.Add(agent_.get(), [this] { ++reached_; });
        agent_->destinationInvalid.Add(agent_.get(), [this] { ++invalid_; });
        agent_->navigationStarted.Add(agent_.get(), [this] { ++started_; });
    }

    Vec2 Where() const { return Vec2(agent_->object().Position()); }

    /// Steps until the agent stops, at most `frames` times. Each step must keep to the way the agent had, and the way
    /// must stay off the pillar. The length walked along it.
    float Walk(int frames = 600) {
        float walked = 0.f;
        for (; frames > 0 && agent_->HasPath(); --frames) {
            // Copied before the step, because the step shortens the way and the new position has
            // to be compared with the old one.
            const std::vector<Vec2> path = agent_->Path();
            for (std::size_t i = 1; i < path.size(); ++i) {
                for (int k = 0; k <= 32; ++k) {
                    const Vec2 p = Mix(path[i - 1], path[i], float(k) / 32.f);
                    // The bounds are drawn in by 0.001 because a way may run along the pillar's
                    // sides and touch its corners.
                    EXPECT_FALSE(p.x > 9.001f && p.x < 10.999f && p.y > 1.001f && p.y < 4.999f)
                        << "through the pillar at " << p.x << ", " << p.y;
                }
            }
            Step();
            const Vec2 now = Where();
            bool onTheWay = false;
            for (std::size_t i = 1; i < path.size() && !onTheWay; ++i) {
                const Vec2 leg = path[i] - path[i - 1];
                // The nearest point of the leg to the agent, as a fraction from 0 to 1. The
                // division needs legs of some length, so the way must not hold the same point
                // twice in a row.
                const float t = std::clamp(glm::dot(now - path[i - 1], leg) / glm::dot(leg, leg), 0.f, 1.f);
                onTheWay = Distance(path[i - 1] + leg * t, now) < 1e-3f;
                // Legs already passed count in full and the one the agent stands on up to the
                // agent. After a step round a corner from a leg of 2 onto the middle of a leg of
                // 4, that is 2 + 2 = 4.
                walked += onTheWay ? glm::length(leg) * t : glm::length(leg);
            }
            EXPECT_TRUE(onTheWay) << "off the way at " << now.x << ", " << now.y;
        }
        return walked;
    }

    Ref<Object> map_;
    Ref<NavAgent> agent_;
    int reached_ = 0, invalid_ = 0, started_ = 0;
};

TEST_F(Walking, WalkRoundObstaclesAndStopOnTheDestinationWithoutOvershooting) {
    // From (2, 3) to the corner (9, 5) is 7 across and 2 up, the pillar's top is 2 long, and the
    // last leg mirrors the first: about 16.56 in all. The way below the pillar is just as long.
    const float shortest = 2.f * std::sqrt(7.f * 7.f + 2.f * 2.f) + 2.f;
    // At 4000 the whole way takes about 4 ms, so a longer step has to turn both corners and stop
    // at the end at once.
    for (const float speed : {5.f, 4000.f}) {
        agent_->Warp({2, 3});
        agent_->maxSpeed = speed;
        ASSERT_TRUE(agent_->SetDestination({18, 3}));
        EXPECT_NEAR(agent_->RemainingDistance(), shortest, 1e-3f);
        float remaining = agent_->RemainingDistance();
        float walked = 0.f;
        while (agent_->HasPath()) {
            walked += Walk(1);
            EXPECT_LE(agent_->RemainingDistance(), remaining + 1e-5f);
            remaining = agent_->RemainingDistance();
        }
        // The position must match exactly, as the agent ends on the destination itself, while the
        // summed length is allowed rounding.
        EXPECT_EQ(Where(), Vec2(18, 3)) << "at speed " << speed;
        EXPECT_NEAR(walked, shortest, 1e-3f);
        EXPECT_FALSE(agent_->Destination());
    }
    EXPECT_EQ(started_, 2);
    EXPECT_EQ(reached_, 2);

    // The same destination again, standing on it, is no new walk.
    agent_->SetDestination({18, 3});
    Step();
    EXPECT_EQ(reached_, 2);
}

TEST_F(Walking, LookAheadTurnsEarlyButNeverThroughAnObstacle) {
    agent_->maxSpeed = 3.f;
    agent_->avoidRadius = 0.5f;
    // Turning early cuts a corner where it is clear; turning as early as this would cut through the pillar.
    for (const float lookAhead : {0.4f, 2.f}) {
        agent_->Warp({2, 3});
        agent_->lookAheadDistance = lookAhead;
        agent_->SetDestination({18, 3});
        const float planned = agent_->RemainingDistance();
        float walked = 0.f;
        // Walk cannot be used here, since it demands that the agent keep to its way, and turning
        // early leaves it. The straight move of each frame is measured and tested against the mesh
        // instead.
        for (int frame = 0; frame < 600 && agent_->HasPath(); ++frame) {
            const Vec2 from = Where();
            Step();
            walked += Distance(from, Where());
            EXPECT_TRUE(map_->Get<WalkableArea>()->Mesh()->Clear(from, Where())) << Where().x << ", " << Where().y;
        }
        EXPECT_EQ(Where(), Vec2(18, 3));
        EXPECT_LE(walked, planned + 1e-3f);
        // The short look-ahead has to save at least 0.01. For the long one it is enough that the
        // walk gets no longer and stays clear of the pillar.
        if (lookAhead < 1.f) {
            EXPECT_LT(walked, planned - 0.01f);
        }
    }
}

TEST_F(Walking, SpeedUpAndKeepTheWayAtSpeedZero) {
    agent_->maxSpeed = 3.f;
    agent_->accelerationRate = 2.f;
    agent_->SetDestination({18, 3});
    Run(0.5f);
    // Half a second at an acceleration of 2 gives a speed of 1, still below the maximum of 3.
    EXPECT_NEAR(glm::length(agent_->Velocity()), 1.f, 1e-3f);
    EXPECT_GT(agent_->MovingDirection().x, 0.f);

    agent_->maxSpeed = 0.f;
    const Vec2 stand = Where();
    const float remaining = agent_->RemainingDistance();
    Step(30);
    // Speed 0 is a pause and not a stop: the way and its remaining length stay, so raising the
    // speed again is enough to go on.
    EXPECT_EQ(Where(), stand);
    EXPECT_TRUE(agent_->HasPath());
    EXPECT_EQ(agent_->RemainingDistance(), remaining);
    EXPECT_EQ(agent_->MovingDirection(), Vec2(0, 0));

    agent_->maxSpeed = 3.f;
    Walk();
    EXPECT_EQ(Where(), Vec2(18, 3));
    EXPECT_EQ(reached_, 1);
}

TEST_F(Walking, ForgetTheWayWhenSwitchedOffOrStopped) {
    agent_->SetDestination({18, 3});
    Step(10);
    agent_->object().SetActive(false);
    EXPECT_FALSE(agent_->HasPath());
    EXPECT_FALSE(agent_->Destination());
    // Switching the object on again does not bring the old way back; a new destination is needed
    // to move.
    agent_->object().SetActive(true);
    const Vec2 stand = Where();
    Step(10);
    EXPECT_EQ(Where(), stand);

    agent_->SetDestination({18, 3});
    Step(10);
    agent_->Stop();
    const Vec2 stopped = Where();
    Step(10);
    EXPECT_EQ(Where(), stopped);
    // Neither switching off nor Stop counts as an arrival.
    EXPECT_EQ(reached_, 0);
}

TEST_F(Walking, TakeAMoveFromOutsideAsANewStart) {
    agent_->maxSpeed = 4.f;
    agent_->SetDestination({18, 3});
    Step(10);

    // A push to below the pillar's middle: the way now goes under it.
    agent_->object().SetLocalPosition({3, 0.5f, 0});
    // The way is up to date without a step in between. The straight line to (11, 1) passes x = 9
    // at y = 0.875, below the pillar, so the corner at (9, 1) is no bend.
    EXPECT_THAT(agent_->Path(), ElementsAre(Vec2(3, 0.5f), Vec2(11, 1), Vec2(18, 3)));
    Step(5);
    agent_->Warp({9.5f, 5.2f});
    EXPECT_THAT(agent_->Path(), ElementsAre(Vec2(9.5f, 5.2f), Vec2(11, 5), Vec2(18, 3)));

    // Off the ground, it first walks back onto it.
    agent_->Warp({14, -1});
    const auto path = agent_->Path();
    ASSERT_EQ(path.size(), 3u);
    ExpectNear(path[1], {14, 0});
    Walk();
    EXPECT_EQ(Where(), Vec2(18, 3));
    EXPECT_EQ(reached_, 1);
}

TEST_F(Walking, RefuseOrMoveADestinationOffTheGround) {
    EXPECT_TRUE(agent_->IsValidPoint({5, 5}));
    EXPECT_FALSE(agent_->IsValidPoint({10, 2}));

    ASSERT_TRUE(agent_->SetDestination({10.5f, 2}));  // inside the pillar, nearest its right side
    // The right side is 0.5 away, the bottom 1, the left side 1.5 and the top 3, so the
    // destination moves to (11, 2). That counts as accepted and raises no event.
    ExpectNear(*agent_->Destination(), {11, 2});
    EXPECT_EQ(invalid_, 0);

    // With this off, a point outside the ground is refused instead of moved.
    agent_->closerPointOnInvalid = false;
    EXPECT_FALSE(agent_->SetDestination({25, 3}));
    EXPECT_EQ(invalid_, 1);
    ExpectNear(*agent_->Destination(), {11, 2});  // the way it had stays
    Walk();
    ExpectNear(Where(), {11, 2});
}

TEST_F(Walking, FollowADestinationGivenEveryFrame) {
    agent_->maxSpeed = 3.f;
    Vec2 target{18, 0.5f};
    for (int frame = 0; frame < 600 && reached_ == 0; ++frame) {
        // The target climbs from 0.5 to about 5.5 in steps of 0.01, so it is still moving for some
        // 500 frames.
        if (target.y < 5.5f) target.y += 0.01f;
        agent_->SetDestination(target);
        Walk(1);
    }
    EXPECT_EQ(reached_, 1);
    EXPECT_EQ(Where(), target);
    // Changing the destination during a walk continues that walk, so the start is reported once.
    EXPECT_EQ(started_, 1);
}

TEST_F(Walking, TheGroundGoesWithItsObjectAndABrokenOneHoldsNothing) {
    WalkableArea& area = *map_->Get<WalkableArea>();
    EXPECT_EQ(WalkableArea::Current(), &area);
    EXPECT_TRUE(area.Contains({19, 1}));
    // Moving the object from x 10 to 0 shifts the ground to x -10 to 10 and the pillar to x -1 to
    // 1.
    map_->SetLocalPosition({0.f, map_->localPosition.y});
    EXPECT_FALSE(area.Contains({19, 1}));
    EXPECT_TRUE(area.Contains({-9, 1}));
    EXPECT_FALSE(area.Contains({0, 2}));

    // Holes are given relative to the object, and this one lies beyond the outline's edge at 10.
    // The changed shape is noticed at the next question.
    area.holes.push_back({{20, 1}, {21, 1}, {21, 2}});
    EXPECT_FALSE(area.Contains({-9, 1}));
    EXPECT_FALSE(area.NearestPoint({0, 0}));
    // Two questions were asked of the broken ground, but the fault is logged once.
    EXPECT_THAT(Log::TakeFaults(), ElementsAre(testing::HasSubstr("cannot be cut")));
}

}  // namespace
}  // namespace tv
