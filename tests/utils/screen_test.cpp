/*
 * Checks two placements: AnchorMultiResolution pins an object to a corner, edge or middle of the
 * screen, and IsometricSpriteRenderer derives a sorting order from an object's y. The anchor turns
 * pixels into world units with the camera's orthographic size divided by half the screen height,
 * then adds the offset to the camera's position. The fixture sets the screen size, so the expected
 * numbers follow from 1920 by 1080 unless a test changes it.
 */
#include "platform/animation/puppet.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/world_test.hpp"
#include "utils/anchor_multi_resolution.hpp"
#include "utils/isometric_sprite_renderer.hpp"

namespace tv {
namespace {

using Anchor = AnchorMultiResolution::ScreenAnchor;

class AnchorTest : public WorldTest {
protected:
    AnchorTest() { world_.Use<Screen>().size = {1920.f, 1080.f}; }

    // Only x and y of the position are used; the tag is what lets the anchor find this camera.
    Ref<Object> MainCamera(Vec3 at) {
        return Make("tag: MainCamera\nposition: [" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                    "]\nCamera: {orthographicSize: 5}\n");
    }

    static void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    }
};

TEST_F(AnchorTest, OffsetsFollowTheScreenAndTheCamerasSize) {
    MainCamera({0, 0, 0});
    auto anchor = NewObject("badge")->Add<AnchorMultiResolution>();
    // Half the screen's width in pixels times the world units per pixel, 5 / 540.
    const float w = 960.f * 5.f / 540.f;  // 8.888...
    ExpectNear(anchor->getAnchor(Anchor::TopLeft), {-w, 5.f});
    EXPECT_FLOAT_EQ(anchor->pixelFactor, 5.f / 540.f);

    anchor->pixelInsetX = 54.f;
    anchor->pixelInsetY = 27.f;
    const float ix = 0.5f, iy = 0.25f;  // the insets in world units
    // Insets push inwards from an edge; on a centred axis there is no edge, and they count right
    // and up. A value outside the enum gives no offset.
    const struct {
        Anchor at;
        Vec2 offset;
    } cases[] = {
        {Anchor::TopLeft, {ix - w, 5.f - iy}},
        {Anchor::TopCenter, {ix, 5.f - iy}},
        {Anchor::TopRight, {w - ix, 5.f - iy}},
        {Anchor::CenterLeft, {ix - w, iy}},
        {Anchor::Center, {ix, iy}},
        {Anchor::CenterRight, {w - ix, iy}},
        {Anchor::BottomLeft, {ix - w, iy - 5.f}},
        {Anchor::BottomCenter, {ix, iy - 5.f}},
        {Anchor::BottomRight, {w - ix, iy - 5.f}},
        {static_cast<Anchor>(9), {0.f, 0.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.at));
        ExpectNear(anchor->getAnchor(c.at), c.offset);
    }
}

TEST_F(AnchorTest, TheCornersAreThoseOfTheCamerasViewOnEveryScreen) {
    const Ref<Camera> camera = MainCamera({0, 0, 0})->Get<Camera>();
    auto anchor = NewObject("badge")->Add<AnchorMultiResolution>();
    // One anchor serves all three shapes, so getAnchor has to read the screen size on each call:
    // the half width goes from 8.89 to 6.67 to 11.85.
    for (const Vec2 screen : {Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(screen.x);
        world_.Use<Screen>().size = screen;
        const Box view = camera->View();
        ExpectNear(anchor->getAnchor(Anchor::TopLeft), {view.min.x, view.max.y});
        ExpectNear(anchor->getAnchor(Anchor::BottomRight), {view.max.x, view.min.y});
    }
}

TEST_F(AnchorTest, PinsItsObjectBesideTheCameraAtItsFirstFrame) {
    MainCamera({3, -1, 0});
    const Ref<Object> badge = Make(
        "position: [0, 0, 4]\n"
        "AnchorMultiResolution: {anchor: BottomRight, pixelInsetX: 108, xTransform: 0.5, yTransform: -1}\n");
    Step();
    const Vec3 at = badge->Position();
    // 3 + 8.889 - 1 + 0.5 = 11.389: the inset of 108 pixels is one world unit, while xTransform is
    // added in world units as it is.
    EXPECT_NEAR(at.x, 3.f + 960.f * 5.f / 540.f - 1.f + 0.5f, 1e-5f);
    EXPECT_NEAR(at.y, -1.f - 5.f - 1.f, 1e-5f);
    EXPECT_EQ(at.z, 0.f);
}

TEST_F(AnchorTest, WithoutAMainCameraItWorksFromItsOwnSettings) {
    const Ref<Object> stand = NewObject("stand");
    stand->SetPosition(Vec3{10, 0, 0});
    auto anchor = NewObject("badge")->Add<AnchorMultiResolution>();
    anchor->anchor = Anchor::CenterLeft;
    anchor->orthoSize = 2.f;
    // The stand has no Camera component. Only its position is used, and the half height comes from
    // orthoSize, so x is 10 - 3.556 = 6.444.
    anchor->mainCamera = stand;
    anchor->setAnchor();
    EXPECT_NEAR(anchor->object().Position().x, 10.f - 2.f * 1920.f / 1080.f, 1e-5f);
}

TEST(IsometricSpriteRenderer, LowerOnTheMapDrawsInFront) {
    // The order is y times -10, cut towards zero: 1.25 gives -12.5 and so -12, where rounding down
    // would give -13.
    const struct {
        float y;
        int order;
    } cases[] = {{1.25f, -12}, {-0.05f, 0}, {-0.35f, 3}, {0.f, 0}, {-7.99f, 79}};
    for (const auto& c : cases) EXPECT_EQ(IsometricSpriteRenderer::SortingOrderAt(c.y), c.order) << c.y;
}

class IsometricTest : public WorldTest {};

TEST_F(IsometricTest, EveryLiveSpriteOfTheUnitSharesTheOrder) {
    const Ref<Object> unit = Make(
        "position: [0, -0.35]\nIsometricSpriteRenderer: {}\nSpriteRenderer: {}\n"
        "children:\n  body: {position: [0, 2], SpriteRenderer: {}}\n"
        "  shadow: {active: false, SpriteRenderer: {sortingOrder: 40}}\n"
        "  rider: {Puppet: {drawing: units/knight}}\n");
    Step();
    EXPECT_EQ(unit->Get<SpriteRenderer>()->sortingOrder, 3);
    EXPECT_EQ(unit->Child("body")->Get<SpriteRenderer>()->sortingOrder, 3);  // the unit's y, not its own
    EXPECT_EQ(unit->Child("rider")->Get<Puppet>()->sortingOrder, 3);         // a puppet sorts as one sprite
    // Inactive when the orders are given out, so it keeps its own 40.
    EXPECT_EQ(unit->Child("shadow")->Get<SpriteRenderer>()->sortingOrder, 40);
    unit->SetPosition(Vec2{0, 1.25f});
    Step();
    EXPECT_EQ(unit->Get<SpriteRenderer>()->sortingOrder, -12);
}

}  // namespace
}  // namespace tv
