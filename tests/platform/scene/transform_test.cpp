/*
 * Checks how objects are placed through their parents, how a placement survives a change of
 * parent, and how children are found and ordered. Most tests build a small tree, set local values
 * and compare the world values that result from them.
 */
#include "support/world_test.hpp"

namespace tv {
namespace {

using Transforms = WorldTest;

// Compares x and y only; depth is checked on its own where it matters.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(Transforms, WorldPlacementComposesThroughParentsAndANegativeScaleMirrors) {
    Ref<Object> unit = NewObject("unit");
    unit->SetLocalPosition({10.f, 0.f, 1.f});
    unit->SetLocalScale({-2.f, 2.f});  // faces left, twice as large
    Ref<Object> arm = NewObject("arm", unit);
    arm->SetLocalPosition({1.f, 0.f, 0.5f});
    arm->SetLocalRotation(90.f);
    Ref<Object> hand = NewObject("hand", arm);
    hand->SetLocalPosition({1.f, 0.f, 0.f});

    // The parent's scale applies to the offset but not to depth: 10 + 1 * -2 = 8, and 1 + 0.5 =
    // 1.5.
    EXPECT_EQ(arm->Position(), Vec3(8.f, 0.f, 1.5f));
    // The arm's quarter turn makes the hand's offset (1, 0) into (0, 1), and the unit's scale
    // makes that (0, 2), added to the arm at (8, 0).
    ExpectNear(hand->Position(), {8.f, 2.f});
    EXPECT_NEAR(arm->Rotation(), -90.f, 1e-4f);  // A mirrored turn shows the other way round.
    EXPECT_EQ(hand->WorldScale(), Vec2(-2.f, 2.f));

    hand->SetRotation(0.f);
    EXPECT_NEAR(hand->Rotation(), 0.f, 1e-4f);
    hand->SetPosition(Vec2{0.f, 0.f});
    ExpectNear(hand->Position(), {0.f, 0.f});
    // Setting a position with two numbers leaves the depth inherited from the parents as it was.
    EXPECT_NEAR(hand->Position().z, 1.5f, 1e-6f);
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlacement) {
    struct Case {
        Vec2 scale;
        float rotation;
    };
    // Both axes of each scale have the same size, if not the same sign. An uneven scale on a
    // turned parent would skew the child, which no local position, rotation and scale could undo.
    for (const Case& parentCase :
         {Case{{1.f, 1.f}, 0.f}, Case{{-1.f, 1.f}, 0.f}, Case{{2.f, 2.f}, 30.f}, Case{{-0.5f, 0.5f}, -45.f}}) {
        Ref<Object> parent = NewObject("parent");
        parent->SetLocalPosition({3.f, -1.f, 0.f});
        parent->SetLocalScale(parentCase.scale);
        parent->SetLocalRotation(parentCase.rotation);
        Ref<Object> thing = NewObject("thing");
        thing->SetLocalPosition({1.f, 2.f, 0.f});
        thing->SetLocalRotation(20.f);
        thing->SetLocalScale({1.5f, 1.5f});
        const Affine before = thing->LocalToWorld();

        thing->SetParent(parent);
        EXPECT_EQ(thing->Parent(), parent);
        const Affine after = thing->LocalToWorld();
        ExpectNear(after.origin, before.origin);
        ExpectNear(after.x, before.x);
        ExpectNear(after.y, before.y);
        thing->SetParent(nullptr);
        ExpectNear(thing->LocalToWorld().x, before.x);
        EXPECT_NEAR(thing->localRotation, 20.f, 1e-3f);
    }
}

TEST_F(Transforms, TreeLookUpsAndOrder) {
    Ref<Object> top = NewObject("top");
    Ref<Object> a = NewObject("a", top), b = NewObject("b", top), c = NewObject("c", top);
    NewObject("deep", NewObject("x", a));
    Ref<Object> shallow = NewObject("deep", b);
    // Two objects are called 'deep'. The one nearer the top wins, even though a, which holds the
    // other, comes before b.
    EXPECT_EQ(top->Descendant("deep"), shallow);
    EXPECT_EQ(top->Child("a/x/deep")->Path(), "top/a/x/deep");
    EXPECT_FALSE(top->Child("a/nothing"));
    c->SetSiblingIndex(0);
    // An index past the end means the last place: a, b, c became c, a, b above and now turns into
    // c, b, a.
    a->SetSiblingIndex(99);
    EXPECT_THAT(top->Children(), testing::ElementsAre(c, b, a));
    EXPECT_TRUE(shallow->IsWithin(*top));
    // shallow lies below top, so this would close a loop in the tree; it is answered with a fault.
    top->SetParent(shallow);
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("below itself")));
}

}  // namespace
}  // namespace tv
