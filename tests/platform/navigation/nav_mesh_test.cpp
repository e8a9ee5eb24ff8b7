/*
 * Checks the mesh that cuts an outline with holes into walkable ground and finds ways over it.
 * Field holds one such shape together with its own slower means of judging a way: Walkable tests a
 * straight segment and Shortest searches the corners that see each other. Random ways are measured
 * against these two, and fixed points with known answers cover bends, clearance, nearest points
 * and straight views. The last test feeds in shapes that must be refused.
 */
#include "platform/navigation/nav_mesh.hpp"

#include <algorithm>
#include <random>
#include <stdexcept>

#include <gmock/gmock.h>

namespace tv {
namespace {

using Ring = std::vector<Vec2>;

Ring Rectangle(Vec2 low, Vec2 high) {
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

float Length(const std::vector<Vec2>& path) {
    float length = 0.f;
    for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
    return length;
}

/// A field with a notch in its top edge, three boxes and a triangle standing on it.
struct Field {
    Ring outline{{0, 0}, {30, 0}, {30, 12}, {17, 12}, {17, 6}, {15, 6}, {15, 12}, {0, 12}};
    std::vector<Ring> holes{Rectangle({5, 3}, {8, 9}),
                            Rectangle({20, 1}, {22, 5}),
                            Rectangle({20, 7}, {22, 11}),
                            {{10, 1}, {13, 1}, {11.5f, 4}}};
    // Built from the two members above, so it must stay declared after them.
    NavMesh mesh{outline, holes};

    /// Whether the segment stays on the ground: it crosses no edge, and points all along it are walkable.
    bool Walkable(Vec2 a, Vec2 b) const {
        const auto crosses = [&](const Ring& ring) {
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const Vec2 c = ring[i], d = ring[(i + 1) % ring.size()];
                // Tells on which side of the line from p to q the point r lies: 1 for left, -1 for
                // right and 0 when it is on the line or very near it.
                const auto side = [](Vec2 p, Vec2 q, Vec2 r) {
                    const float s = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
                    return std::abs(s) < 1e-4f ? 0 : (s > 0 ? 1 : -1);
                };
                // Both segments must have their ends strictly on opposite sides of each other.
                // Touching a corner or running along an edge gives a 0 and is no crossing, as
                // tight ways do both.
                if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
            }
            return false;
        };
        if (crosses(outline) || std::ranges::any_of(holes, crosses)) return false;
        // The crossing test misses a segment that enters a hole through its corners. The diagonal
        // of the first box from (5, 3) to (8, 9) crosses no edge, but its middle (6.5, 6) is not
        // ground.
        for (int i = 0; i <= 32; ++i) {
            if (!mesh.Contains(Mix(a, b, float(i) / 32.f))) return false;
        }
        return true;
    }

    /// The length of the truly shortest way, over the graph of corners that see each other.
    float Shortest(Vec2 from, Vec2 to) const {
        // Node 0 is the start and node 1 the end. The corners are enough for the rest, since a
        // shortest way round straight-edged obstacles bends nowhere else.
        std::vector<Vec2> nodes{from, to};
        nodes.insert(nodes.end(), mesh.Vertices().begin(), mesh.Vertices().end());
        std::vector<float> best(nodes.size(), INFINITY);
        std::vector<bool> done(nodes.size(), false);
        best[0] = 0.f;
        for (std::size_t round = 0; round < nodes.size(); ++round) {
            // The number of nodes means that none is picked yet. Each round finishes one node, so
            // there is still an open one to pick in every round.
            std::size_t at = nodes.size();
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                if (!done[i] && (at == nodes.size() || best[i] < best[at])) at = i;
            }
            // The nearest open node cannot be reached, so neither can the others. If the end is
            // among them, the result stays infinite.
            if (best[at] == INFINITY) break;
            done[at] = true;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                // Views are tested as they are needed, because each test samples the segment and a
                // finished node can gain nothing more.
                if (done[i] || !Walkable(nodes[at], nodes[i])) continue;
                best[i] = std::min(best[i], best[at] + Distance(nodes[at], nodes[i]));
            }
        }
        return best[1];
    }
};

TEST(NavMesh, WaysRoundObstaclesTightlyAndNeverThroughThem) {
    const Field field;
    // The fixed seed gives the same sequence of numbers in each run, so a failing trial can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.f, 30.f), y(0.f, 12.f);
    const auto walkablePoint = [&] {
        // Points in a hole or in the notch are drawn again until one lies on the ground.
        for (;;) {
            const Vec2 p{x(random), y(random)};
            if (field.mesh.Contains(p)) return p;
        }
    };
    std::vector<Vec2> path;
    for (int trial = 0; trial < 150; ++trial) {
        const Vec2 from = walkablePoint(), to = walkablePoint();
        ASSERT_TRUE(field.mesh.FindPath(from, to, 0.f, path));
        ASSERT_EQ(path.front(), from);
        ASSERT_EQ(path.back(), to);
        for (std::size_t i = 1; i < path.size(); ++i) {
            ASSERT_TRUE(field.Walkable(path[i - 1], path[i]))
                << "leg " << i << " of a way from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
        }
        // Clearance is 0 in these trials, as keeping off the corners would make a way longer than
        // the shortest one. The legs are known to be walkable by now, so an upper limit is enough.
        EXPECT_LE(Length(path), field.Shortest(from, to) + 1e-3f)
            << "from " << from.x << ", " << from.y << " to " << to.x << ", " << to.y;
    }
}

TEST(NavMesh, TakesTheShorterSideAndBendsAtTheCorners) {
    const Field field;
    std::vector<Vec2> path;
    // Past the first box a little above its middle: over the top, touching both top corners.
    ASSERT_TRUE(field.mesh.FindPath({2, 6.5f}, {9.5f, 6.5f}, 0.f, path));
    // Over the top is about 3.91 + 3 + 2.92 = 9.82 long, and under the bottom about 4.61 + 3 +
    // 3.81 = 11.42.
    EXPECT_THAT(path, testing::ElementsAre(Vec2{2, 6.5f}, Vec2{5, 9}, Vec2{8, 9}, Vec2{9.5f, 6.5f}));
    // Into the notch's far side: up and over its wall's top is not ground, so the way rounds the wall's foot.
    ASSERT_TRUE(field.mesh.FindPath({14, 11}, {18, 11}, 0.f, path));
    EXPECT_THAT(path, testing::ElementsAre(Vec2{14, 11}, Vec2{15, 6}, Vec2{17, 6}, Vec2{18, 11}));
}

TEST(NavMesh, ClearanceKeepsTheWayOffCorners) {
    const Field field;
    std::vector<Vec2> path;
    ASSERT_TRUE(field.mesh.FindPath({2, 6.5f}, {9.5f, 6.5f}, 0.25f, path));
    ASSERT_EQ(path.size(), 4u);
    // Each bend moves out to the clearance from its corner, and the way still has just the two
    // bends.
    EXPECT_NEAR(Distance(path[1], {5, 9}), 0.25f, 1e-4f);
    EXPECT_NEAR(Distance(path[2], {8, 9}), 0.25f, 1e-4f);
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(field.Walkable(path[i - 1], path[i]));
}

TEST(NavMesh, TellsGroundAndFindsTheNearestPointOnIt) {
    const Field field;
    const NavMesh& mesh = field.mesh;
    EXPECT_TRUE(mesh.Contains({1, 1}));
    EXPECT_TRUE(mesh.Contains({5, 5}));  // on a box's edge
    EXPECT_FALSE(mesh.Contains({6, 5}));
    EXPECT_FALSE(mesh.Contains({16, 10}));
    EXPECT_FALSE(mesh.Contains({-1, 5}));

    struct Case {
        Vec2 point, nearest;
    };
    const Case cases[] = {
        {{4, 4}, {4, 4}}, {{-3, 5}, {0, 5}}, {{6, 8.5f}, {6, 9}}, {{15.5f, 9}, {15, 9}}, {{35, 20}, {30, 12}}};
    for (const auto& [point, nearest] : cases) {
        const Vec2 found = mesh.NearestPoint(point);
        // The point found may lie a little off the exact edge, but it must itself count as ground,
        // so that a way can start or end there.
        EXPECT_NEAR(Distance(found, nearest), 0.f, 2e-4f) << point.x << ", " << point.y;
        EXPECT_TRUE(mesh.Contains(found)) << point.x << ", " << point.y;
    }
    // This line keeps to the left of the first box, whose side is at x = 5. The next one runs
    // through that box and the third through the notch.
    EXPECT_TRUE(mesh.Clear({1, 1}, {4, 11}));
    EXPECT_FALSE(mesh.Clear({1, 6}, {9, 6}));
    EXPECT_FALSE(mesh.Clear({14, 11}, {18, 11}));
    EXPECT_TRUE(mesh.Clear({2, 6.5f}, {5, 9}));  // ends on a corner
}

TEST(NavMesh, RefusesShapesThatCannotBeCut) {
    const Ring field = Rectangle({0, 0}, {10, 10});
    const std::vector<Ring> holes[] = {
        {Rectangle({12, 2}, {14, 4})},                           // outside
        {Rectangle({2, 2}, {5, 5}), Rectangle({4, 4}, {7, 7})},  // overlapping
        {Rectangle({-1, 2}, {3, 4})},                            // through the outline
        {{{2, 2}, {3, 3}, {4, 4}}},                              // flat
    };
    // The outline is sound in each round, so the holes alone cause the refusal.
    for (const auto& set : holes) EXPECT_THROW(NavMesh(field, set), std::invalid_argument);
    // The first and third edges cross at (2, 2), so the outline has no clear inside.
    const Ring bowTie{{0, 0}, {4, 4}, {4, 0}, {0, 4}};
    EXPECT_THROW(NavMesh(bowTie, {}), std::invalid_argument);
    // A mesh made from nothing is no error: it is empty and has no ground.
    EXPECT_TRUE(NavMesh().Empty());
    EXPECT_FALSE(NavMesh().Contains({0, 0}));
}

}  // namespace
}  // namespace tv
