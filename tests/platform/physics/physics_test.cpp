/*
 * Puts colliders into a small world and checks what the point, circle, box, ray and sweep queries
 * find, then which trigger contacts reach their listeners. Queries are asked straight after a
 * change, with no step between, so they must already see moves, switches and new shapes; contacts
 * are looked at after a Step. Listeners write into one shared list, which the fixture empties
 * before each test. Lists of names are compared in order, because the order of results is part of
 * what is checked.
 */
#include "platform/physics/physics.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

// Shared by the watchers, in the order they are called. It outlives a test, so SetUp must clear it
// or one test's contacts would show in the next.
std::vector<std::string> heard;

/// Writes down each contact as "listener's object < other's object".
class ContactWatcher : public Component, public ContactListener {
public:
    bool switchesAreaOff = false;

    // The entry is written before the other collider is switched off, so the contact that causes
    // the switch is itself on record.
    void OnTriggerEnter(Collider& other) override {
        heard.push_back(object().name + " < " + other.object().name);
        if (switchesAreaOff) other.SetEnabled(false);
    }
};
TV_COMPONENT(ContactWatcher, Component, switchesAreaOff)

/// Steps its object along after the frame's contacts, so that the move is still noted when the frame ends.
class LateMover : public Component {
public:
    void LateUpdate() override { object().SetLocalPosition(object().localPosition + Vec3{1, 0, 0}); }
};

class Queries : public WorldTest {
protected:
    void SetUp() override { heard.clear(); }

    /// A box of `size` at `position`, on a layer.
    Ref<Object> Box(std::string name, Vec2 position, Vec2 size, std::string layer = "Monster_Layer") {
        Ref<Object> object = NewObject(std::move(name));
        object->SetLocalPosition(Vec3(position, 0.f));
        object->SetLayer(Layer::Named(layer));
        object->Add<BoxCollider>()->SetSize(size);
        return object;
    }

    // Keeps the order of the query, so ElementsAre on the result checks order as well as
    // membership.
    static std::vector<std::string> Names(const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> names;
        for (const auto& collider : found) names.push_back(collider->object().name);
        return names;
    }
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(Queries, TestShapesNotCentres) {
    Box("wall", {0, 0}, {4, 1});
    Ref<Object> ball = NewObject("ball");
    ball->SetLocalPosition({6, 0, 0});
    ball->SetLocalScale({2, 1});  // the larger scale makes the radius 1
    ball->Add<CircleCollider>();
    Ref<Object> post = Box("post", {-6, 0}, {2, 0.2f});
    post->SetLocalRotation(90.f);  // now 0.2 wide and 2 high
    Ref<Object> wedge = NewObject("wedge");
    wedge->SetLocalPosition({0, 5, 0});
    // Its corners lie at (0, 5), (2, 5) and (0, 7), so a point inside has x + (y - 5) of at most
    // 2: (0.9, 5.9) gives 1.8 and hits, (1.1, 6.1) gives 2.2 and misses.
    wedge->Add<PolygonCollider>()->SetPoints({{0, 0}, {2, 0}, {0, 2}});

    struct Case {
        Vec2 point;
        const char* found;
    };
    const Case points[] = {{{1.9f, 0.4f}, "wall"}, {{2.1f, 0}, ""},  {{6, 0.95f}, "ball"},    {{7.05f, 0}, ""},
                           {{-6, 0.9f}, "post"},   {{-5.5f, 0}, ""}, {{0.9f, 5.9f}, "wedge"}, {{1.1f, 6.1f}, ""}};
    for (const auto& [point, found] : points) {
        const auto hit = Physics::OverlapPoint(point);
        EXPECT_EQ(hit ? hit->object().name : "", found) << point.x << ", " << point.y;
    }
    // The circle reaches left to 1.95 and the wall ends at 2; the box reaches right to 5.05 and
    // the ball starts at 5. Neither holds the centre of what it finds.
    EXPECT_THAT(Names(Physics::OverlapCircleAll({2.2f, 0}, 0.25f)), ElementsAre("wall"));
    EXPECT_THAT(Names(Physics::OverlapBoxAll({4.6f, 0}, {0.9f, 3})), ElementsAre("ball"));

    // The direction has length 2, yet distances stay in world units: from x = -3 to the wall's
    // edge at -2 is 1, within the limit of 1.5.
    const RaycastHit hit = Physics::Raycast({-3, 0.3f}, {2, 0}, 1.5f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name, "wall");
    EXPECT_NEAR(hit.distance, 1.f, 1e-5f);
    EXPECT_NEAR(hit.point.x, -2.f, 1e-5f);
    EXPECT_EQ(hit.normal, Vec2(-1, 0));
    EXPECT_FALSE(Physics::Raycast({-3, 0.3f}, {1, 0}, 0.9f));
    EXPECT_FALSE(Physics::Raycast({-3, 0.6f}, {1, 0}, 5.f));  // passes over the wall
}

TEST_F(Queries, MeetCirclesByTheTrueDistanceFromABox) {
    Box("crate", {0, 0}, {2, 1})->SetLocalScale({-1.f, 2.f});  // mirrored and stretched: 2 wide, 2 high
    Ref<Object> diamond = Box("diamond", {10, 0}, {2, 2});
    diamond->SetLocalRotation(45.f);
    const float corner = std::sqrt(2.f);  // the diamond's corners lie this far from its centre

    struct Case {
        Vec2 centre;
        float radius;
        const char* found;
    };
    // The crate's corner (1, 1) is sqrt(0.09 + 0.09) = 0.424 from (1.3, 1.3), so a radius of 0.4
    // falls short and 0.45 reaches. The diamond's side runs where the offsets from its centre add
    // up to 1.414; at (11.3, 1.3) they add up to 2.6, which leaves a gap of 0.84.
    const Case cases[] = {
        {{1.3f, 1.3f}, 0.4f, ""},  // beyond the corner, though within reach along each axis
        {{1.3f, 1.3f}, 0.45f, "crate"},
        {{1.5f, 0}, 0.5f, "crate"},  // touching the edge
        {{1.51f, 0}, 0.5f, ""},
        {{0.2f, -0.3f}, 0.f, "crate"},  // a point inside
        {{0, 0}, 5.f, "crate"},         // around all of it
        {{10.f + corner + 0.05f, 0}, 0.1f, "diamond"},
        {{11.3f, 1.3f}, 0.4f, ""},  // within its bounds but clear of its sides
    };
    for (const auto& [centre, radius, found] : cases) {
        const auto hit = Physics::OverlapCircle(centre, radius);
        EXPECT_EQ(hit ? hit->object().name : "", found) << centre.x << ", " << centre.y << " r " << radius;
    }
}

TEST_F(Queries, SeeTheMovesAndSwitchesOfTheSameFrame) {
    Ref<Object> unit = Box("unit", {0, 0}, {1, 1});
    Ref<Object> shield = Box("shield", {0.f, 0.f}, {0.5f, 0.5f});
    shield->SetParent(unit);
    const LayerMask monsters = LayerMask::Of("Monster_Layer");
    const auto at = [&](Vec2 point) { return Names(Physics::OverlapPointAll(point, monsters)); };
    ASSERT_THAT(at({0, 0}), ElementsAre("unit", "shield"));

    unit->SetLocalPosition({10, 0, 0});  // a plain move, carrying the child along
    EXPECT_THAT(at({0, 0}), IsEmpty());
    EXPECT_THAT(at({10.2f, 0}), ElementsAre("unit", "shield"));
    unit->Get<BoxCollider>()->SetSize({4, 1});
    EXPECT_THAT(at({11.8f, 0}), ElementsAre("unit"));
    shield->SetLayer(Layer::Named("Soldier_Layer"));
    EXPECT_THAT(at({10, 0}), ElementsAre("unit"));
    EXPECT_THAT(Names(Physics::OverlapPointAll({10, 0}, LayerMask::Of("Soldier_Layer"))), ElementsAre("shield"));
    shield->SetLayer(Layer::Named("Monster_Layer"));  // back, and found where it was in the order
    EXPECT_THAT(at({10, 0}), ElementsAre("unit", "shield"));
    EXPECT_THAT(Names(Physics::OverlapPointAll({10, 0}, LayerMask::Of("Soldier_Layer"))), IsEmpty());
    // Takes the shield out of the mask again, so the next query depends on the unit's box alone.
    shield->SetLayer(Layer::Named("Soldier_Layer"));
    unit->Get<BoxCollider>()->SetEnabled(false);
    EXPECT_THAT(at({10, 0}), IsEmpty());
    unit->Get<BoxCollider>()->SetEnabled(true);
    // Deactivating the parent takes the shield's collider out too, though the shield itself is not
    // touched. Asking without a mask shows that both are gone, and then that both return in their
    // old order.
    unit->SetActive(false);
    EXPECT_THAT(Names(Physics::OverlapPointAll({10, 0})), IsEmpty());
    unit->SetActive(true);
    EXPECT_THAT(Names(Physics::OverlapPointAll({10, 0})), ElementsAre("unit", "shield"));
}

TEST_F(Queries, FollowChangesFromAboveAndOfTheirOwnShapes) {
    const auto at = [&](Vec2 point) { return Names(Physics::OverlapPointAll(point)); };
    Ref<Object> left = NewObject("left"), right = NewObject("right");
    right->SetLocalPosition({20, 0, 0});
    Ref<Object> arm = NewObject("arm", left);  // holds no collider of its own
    Ref<Object> hand = Box("hand", {0, 0}, {1, 1});
    hand->SetParent(arm, false);
    ASSERT_THAT(at({0, 0}), ElementsAre("hand"));
    // The scale reaches the hand through the arm: its half width grows from 0.5 to 1.5, which
    // takes in 1.4.
    left->SetLocalScale({3, 3});
    EXPECT_THAT(at({1.4f, 0}), ElementsAre("hand"));

    hand->SetParent(right, false);
    EXPECT_THAT(at({20, 0}), ElementsAre("hand"));
    left->SetLocalPosition({-5, 0, 0});  // no longer carries it
    right->SetLocalPosition({30, 0, 0});
    EXPECT_THAT(at({30, 0}), ElementsAre("hand"));
    EXPECT_THAT(at({20, 0}), IsEmpty());

    // Each field of a live shape, set at run time and by content.
    Ref<Object> wedge = Make("{name: wedge, PolygonCollider: {points: [[0, 0], [2, 0], [0, 2]]}}");
    Ref<Object> ball = NewObject("ball");
    ball->SetLocalPosition({-10, 0, 0});
    auto circle = ball->Add<CircleCollider>();
    ASSERT_THAT(at({0.5f, 0.5f}), ElementsAre("wedge"));
    hand->Get<BoxCollider>()->SetOffset({0, 2});
    EXPECT_THAT(at({30, 2}), ElementsAre("hand"));
    wedge->Get<PolygonCollider>()->SetPoints({{0, 0}, {-2, 0}, {0, -2}});
    EXPECT_THAT(at({0.5f, 0.5f}), IsEmpty());
    EXPECT_THAT(at({-0.5f, -0.5f}), ElementsAre("wedge"));
    circle->SetRadius(2.f);
    EXPECT_THAT(at({-8.5f, 0}), ElementsAre("ball"));
    circle->SetIs3D(true);
    EXPECT_THAT(at({-8.5f, 0}), IsEmpty());
    EXPECT_TRUE(Physics::Hit3D({-8.5f, 0}));
}

TEST_F(Queries, ForgetMovedObjectsAsTheyAreDestroyed) {
    Ref<Object> unit = Box("unit", {0, 0}, {1, 1});
    Ref<Object> shield = Box("shield", {0, 0}, {1, 1});
    shield->SetParent(unit);
    unit->Add<LateMover>();
    shield->Add<LateMover>();
    Step();
    // After one step the unit is at 1 and the shield at 2, its own move added to its parent's.
    // Their boxes share the edge at 1.5, and an edge counts as inside.
    ASSERT_THAT(Names(Physics::OverlapPointAll({1.5f, 0})), ElementsAre("unit", "shield"));
    shield->Destroy();  // at the end of a frame in which it moves again after the contacts
    Step();
    unit->Destroy();
    Step();
    Ref<Object> next = Box("next", {0, 0}, {1, 1});
    next->SetLocalPosition({1, 0, 0});
    EXPECT_THAT(Names(Physics::OverlapPointAll({1, 0})), ElementsAre("next"));
}

TEST_F(Queries, FilterByLayerAndKeepTheOrderOfFirstSwitchOn) {
    Ref<Object> far = Box("far", {3, 0}, {1, 1});
    Box("near", {0.5f, 0}, {1, 1});
    Box("friend", {1.5f, 0}, {1, 1}, "Soldier_Layer");
    Box("twin", {3, 0}, {1, 1});
    far->SetActive(false);  // switching off and on keeps its place
    far->SetActive(true);

    const LayerMask monsters = LayerMask::Of("Monster_Layer");
    EXPECT_THAT(Names(Physics::OverlapCircleAll({2, 0}, 2.f, monsters)), ElementsAre("far", "near", "twin"));
    EXPECT_THAT(Names(Physics::OverlapCircleAll({2, 0}, 2.f)), ElementsAre("far", "near", "friend", "twin"));
    EXPECT_EQ(Physics::OverlapCircle({3, 0}, 0.1f, monsters)->object().name, "far");
    EXPECT_FALSE(Physics::OverlapCircle({1.5f, 0}, 0.4f, monsters));

    // Hits go by distance, and those at the same distance in the same order.
    std::vector<std::string> hits;
    // From x = -1 the near box begins at 0, a distance of 1, and the other two at 2.5, a distance
    // of 3.5. Distances become whole tenths so that the list can be compared exactly.
    for (const RaycastHit& hit : Physics::RaycastAll({-1, 0}, {1, 0}, 10.f, monsters)) {
        hits.push_back(hit.collider->object().name + " " + std::to_string(RoundToInt(hit.distance * 10)));
    }
    EXPECT_THAT(hits, ElementsAre("near 10", "far 35", "twin 35"));
    EXPECT_EQ(Physics::Raycast({5, 0}, {-1, 0}, 10.f, monsters).collider->object().name, "far");
}

TEST_F(Queries, ARayOfNoLengthIsAPointTest) {
    Box("castle", {0, 0}, {2, 2});
    // Length can be missing in two ways: no direction with a range of 10, or a direction with a
    // range of 0. In both, what counts is whether the start lies in the box, which ends at 1.
    for (const auto& [direction, distance] : {std::pair{Vec2{0, 0}, 10.f}, {Vec2{1, 0}, 0.f}}) {
        const RaycastHit hit = Physics::Raycast({0.5f, 0.5f}, direction, distance);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->object().name, "castle");
        EXPECT_EQ(hit.distance, 0.f);
        EXPECT_FALSE(Physics::Raycast({1.5f, 0.5f}, direction, distance));
    }
    // A ray from inside hits at once.
    EXPECT_EQ(Physics::Raycast({0.5f, 0.5f}, {1, 0}, 5.f).distance, 0.f);
}

TEST_F(Queries, BoxCastsSweepAndHitWhatTheyStartIn) {
    Box("first", {3, 0}, {1, 1});
    Ref<Object> ball = NewObject("ball");
    ball->SetLocalPosition({6, 0.8f, 0});
    ball->Add<CircleCollider>()->SetRadius(0.5f);

    // The leading edge starts at 0.5 and meets the first box at 2.5, so the sweep is 2 long there;
    // it then goes on past that hit to the ball.
    const auto hits = Physics::BoxCastAll({0, 0}, {1, 1}, {1, 0}, 10.f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->object().name, "first");
    EXPECT_NEAR(hits[0].distance, 2.f, 0.02f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 0.02f);
    EXPECT_EQ(hits[1].collider->object().name, "ball");
    // The box's top corner runs at y = 0.5, which is 0.3 below the ball's centre. There the circle
    // reaches sqrt(0.25 - 0.09) = 0.4 to the left, so the corner touches it at 5.6, after 5.1 of
    // travel.
    EXPECT_NEAR(hits[1].distance, 5.5f - std::sqrt(0.25f - 0.09f), 0.02f);
    EXPECT_FALSE(Physics::BoxCast({0, 0}, {1, 1}, {1, 0}, 1.9f));
    // The box already spans 2.1 to 3.1 and so overlaps the first one, which begins at 2.5. That
    // counts as a hit at distance 0 even though the sweep leads away.
    EXPECT_EQ(Physics::BoxCast({2.6f, 0}, {1, 1}, {-1, 0}, 5.f).distance, 0.f);
}

TEST_F(Queries, OnlyThePressTestSees3DColliders) {
    Ref<Object> button = Box("button", {0, 0}, {1, 1});
    button->Get<BoxCollider>()->SetIs3D(true);
    EXPECT_TRUE(Physics::Hit3D({0.2f, 0.2f}));
    EXPECT_FALSE(Physics::Hit3D({0.8f, 0.2f}));
    EXPECT_FALSE(Physics::OverlapPoint({0.2f, 0.2f}));
    button->Get<BoxCollider>()->SetIs3D(false);
    EXPECT_FALSE(Physics::Hit3D({0.2f, 0.2f}));
    EXPECT_TRUE(Physics::OverlapPoint({0.2f, 0.2f}));
}

TEST_F(Queries, ABrokenPolygonIsAFaultAndHoldsNothing) {
    Ref<Object> thing = NewObject("thing");
    auto polygon = thing->Add<PolygonCollider>();
    EXPECT_FALSE(Physics::OverlapPoint({0, 0}));  // no corners yet: nothing, and no fault
    // The corner at (1, 0.5) dents the outline inward. The point asked for lies within that
    // outline, yet a polygon refused as broken holds nothing, and one fault naming the object is
    // left.
    polygon->SetPoints({{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}});
    EXPECT_FALSE(Physics::OverlapPoint({0.5f, 1}));
    EXPECT_THAT(Log::TakeFaults(), ElementsAre(testing::HasSubstr("PolygonCollider of thing")));
}

using Contacts = Queries;

TEST_F(Contacts, BeginOncePerPairWhileTheyOverlap) {
    Ref<Object> area = Make("{name: area, BoxCollider: {size: [2, 2], isTrigger: true}, ContactWatcher: {}}");
    Ref<Object> unit = Box("unit", {5, 0}, {1, 1});
    unit->Add<ContactWatcher>();
    Box("bystander", {0, 0.5f}, {0.5f, 0.5f});  // no listener of its own
    Ref<Object> other = Box("other area", {-0.8f, -0.8f}, {0.5f, 0.5f});
    other->Get<BoxCollider>()->SetIsTrigger(true);  // areas do not feel each other
    const auto take = [] { return std::exchange(heard, {}); };

    // One entry only: the bystander has nobody listening, and the other area overlaps this one but
    // both are triggers.
    Step();
    EXPECT_THAT(take(), ElementsAre("area < bystander"));
    unit->SetLocalPosition({1.4f, 0, 0});  // its edge inside, its centre outside
    // The unit spans 0.9 to 1.9 against the area's edge at 1. The second step adds nothing, since
    // the pair is already in contact.
    Step(2);
    EXPECT_THAT(take(), ElementsAre("area < unit", "unit < area"));
    unit->SetLocalPosition({5, 0, 0});
    Step();
    unit->SetLocalPosition({0.5f, 0, 0});
    Step();
    EXPECT_THAT(take(), ElementsAre("area < unit", "unit < area"));

    // Switched off and on again over them, even within one frame: a new start.
    area->SetActive(false);
    area->SetActive(true);
    Step();
    EXPECT_THAT(take(), ElementsAre("area < unit", "unit < area", "area < bystander"));

    area->Get<BoxCollider>()->SetEnabled(false);
    unit->SetLocalPosition({5, 0, 0});
    Step();
    unit->SetLocalPosition({0.5f, 0, 0});
    Step();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(Contacts, StopAsSoonAsTheAreaIsOff) {
    Ref<Object> area = Box("area", {0, 0}, {2, 2}, "Default");
    area->Get<BoxCollider>()->SetIsTrigger(true);
    area->Add<ContactWatcher>();
    // Both stand in the area from the start and switch it off on hearing it, so the pair that
    // comes first is the only one told.
    for (const char* name : {"first", "second"})
        Box(name, {0, 0}, {1, 1})->Add<ContactWatcher>()->switchesAreaOff = true;

    Step();
    EXPECT_THAT(heard, ElementsAre("area < first", "first < area"));
    heard.clear();
    // Turning it on starts its contacts anew, so the first box is heard again, and again it
    // switches the area off before the second has its turn.
    area->Get<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_THAT(heard, ElementsAre("area < first", "first < area"));
}

}  // namespace
}  // namespace tv
