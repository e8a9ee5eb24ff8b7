/*
 * Lays out small canvases from content and compares the resulting screen boxes with worked-out
 * values. Coordinates start at the bottom left with y upwards, and a rectangle comes from its
 * anchors in the parent, its pivot, its position and its size. Changes to the screen, a transform
 * or a rectangle are followed by a Step or a new canvas before the boxes are read.
 */
#include <fmt/format.h>

#include "platform/ui/layout_group.hpp"
#include "ui_test.hpp"

namespace tv {
namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, TheDesignFitsTheScreenEvenlyAndAnchorsKeepToTheirCorners) {
    const Ref<Object> canvas = Make(R"(
Canvas: {}
children:
  corner: {Rect: {anchorMin: 1, anchorMax: 1, pivot: 1, position: [-10, -20], size: [100, 50]}}
  middle: {Rect: {size: [200, 80]}}
  whole: {Rect: {anchorMin: 0, anchorMax: 1, size: 0}}
  band: {Rect: {anchorMin: [0, 0], anchorMax: [1, 0], pivot: [0.5, 0], size: [-40, 60], position: [0, 10]}}
)");
    struct Case {
        Vec2 screen;
        float scale;  // screen pixels to a unit
    };
    // The scale is the smaller of width / 960 and height / 640, so the whole design fits: 2520 x
    // 1080 gives 2.625 and 1.6875, and 1.6875 counts.
    const Case cases[] = {{{960, 640}, 1.f},       {{1920, 1280}, 2.f},           {{1136, 640}, 1.f},
                          {{2520, 1080}, 1.6875f}, {{1024, 768}, 1024.f / 960.f}, {{640, 960}, 640.f / 960.f}};
    for (const auto& [screen, scale] : cases) {
        SCOPED_TRACE(fmt::format("{} x {}", screen.x, screen.y));
        SetScreen(screen);
        Step();
        EXPECT_NEAR(canvas->Get<Canvas>()->Scale(), scale, 1e-5f);
        ExpectBoxNear(RectAt(canvas, "corner").ScreenBox(),
                      {screen - Vec2{110.f, 70.f} * scale, screen - Vec2{10.f, 20.f} * scale}, 1e-2f);
        ExpectBoxNear(RectAt(canvas, "middle").ScreenBox(), Box::Around(screen * 0.5f, Vec2{200.f, 80.f} * scale),
                      1e-2f);
        ExpectBoxNear(RectAt(canvas, "whole").ScreenBox(), {Vec2{0.f}, screen}, 1e-2f);
        // Stretched across the width, a size of -40 means 40 less than the parent, 20 at each
        // side; the height runs from 10 to 10 + 60 = 70.
        ExpectBoxNear(RectAt(canvas, "band").ScreenBox(),
                      {Vec2{20.f, 10.f} * scale, Vec2{screen.x - 20.f * scale, 70.f * scale}}, 1e-2f);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectanglePlacementAndScale) {
    const Ref<Object> canvas = MakeUi(R"(
Canvas: {}
children:
  panel:
    Rect: {position: [100, 50], size: [400, 300]}
    children:
      inset: {Rect: {anchorMin: 0, anchorMax: 1, size: -20}}
      foot: {Rect: {anchorMin: 0, anchorMax: 0, pivot: 0, position: 5, size: 50}}
      loose: {position: [10, -20]}
)");
    // The canvas centre 480, 320 moved by 100, 50. The panel's lower left corner is therefore at
    // 380, 220, and foot, 5 further in, starts at 385, 225.
    const Vec2 middle{580.f, 370.f};
    ExpectBoxNear(RectAt(canvas, "panel/inset").ScreenBox(), Box::Around(middle, {380.f, 280.f}));
    ExpectBoxNear(RectAt(canvas, "panel/foot").ScreenBox(), {{385.f, 225.f}, {435.f, 275.f}});
    // An object without a rectangle keeps its own placement, and takes its parent's rectangle.
    ExpectBoxNear(RectAt(canvas, "panel/loose").ScreenBox(), Box::Around(middle + Vec2{10.f, -20.f}, {400.f, 300.f}));

    // Scaled and turned about its pivot, with its children; moved only through its position.
    const Ref<Object> panel = canvas->Child("panel");
    panel->SetLocalScale(Vec2{0.5f});
    panel->SetLocalRotation(90.f);
    // The rectangle's own position wins: after the Step this 999 leaves no trace in the boxes.
    panel->SetLocalPosition({999.f, 999.f, 0.f});
    Step();
    ExpectBoxNear(RectAt(canvas, "panel/inset").ScreenBox(), Box::Around(middle, {140.f, 190.f}));
    // Foot lies at -195..-145 by -145..-95 from the panel's middle. Halving gives -97.5..-72.5 by
    // -72.5..-47.5, and the quarter turn then maps x, y to -y, x.
    ExpectBoxNear(RectAt(canvas, "panel/foot").ScreenBox(),
                  {middle + Vec2{47.5f, -97.5f}, middle + Vec2{72.5f, -72.5f}});
}

TEST_F(LayoutTest, RowsAndGridsPlaceTheActiveChildrenAndGrowToHoldThem) {
    const Ref<Object> canvas = MakeUi(R"(
Canvas: {}
children:
  column:
    Rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], size: [200, 0]}
    RowLayout: {vertical: true, spacing: 10, padding: {top: 5, left: 8}, fitContent: true, stretchChildren: true}
    children:
      a: {Rect: {size: [50, 30]}}
      hidden: {active: false, Rect: {size: [50, 1000]}}
      b: {Rect: {size: [50, 40]}}
  grid:
    Rect: {anchorMin: 0, anchorMax: 0, pivot: 0, size: [170, 0]}
    GridLayout: {cellSize: 50, spacing: 10, childAlignment: Top, fitContent: true}
    children: {c1: {}, c2: {}, c3: {}, c4: {}, c5: {}, c6: {}, c7: {}}
)");
    // Top padding, a, spacing, b. The hidden child adds neither its 1000 nor a second gap.
    EXPECT_NEAR(RectAt(canvas, "column").Size().y, 5.f + 30.f + 10.f + 40.f, 1e-4f);
    ExpectBoxNear(RectAt(canvas, "column/a").ScreenBox(), {{8.f, 640.f - 35.f}, {200.f, 635.f}});
    ExpectBoxNear(RectAt(canvas, "column/b").ScreenBox(), {{8.f, 640.f - 85.f}, {200.f, 640.f - 45.f}});

    // Seven cells, three to a row, in a grid grown to three rows.
    EXPECT_NEAR(RectAt(canvas, "grid").Size().y, 170.f, 1e-4f);
    // Three cells and two gaps make 3 * 50 + 2 * 10 = 170, the grid's width, and three rows need
    // the same height. The first cell takes the top left.
    ExpectBoxNear(RectAt(canvas, "grid/c1").ScreenBox(), {{0.f, 120.f}, {50.f, 170.f}});
    ExpectBoxNear(RectAt(canvas, "grid/c6").ScreenBox(), {{120.f, 60.f}, {170.f, 110.f}});
    ExpectBoxNear(RectAt(canvas, "grid/c7").ScreenBox(), {{0.f, 0.f}, {50.f, 50.f}});
}

TEST_F(LayoutTest, AUiObjectsWorldPositionIsWhereTheMainCameraShowsIt) {
    SetScreen({1136.f, 640.f});
    Ref<Object> eye = NewObject("eye");
    eye->tag = "MainCamera";
    eye->SetPosition(Vec3{3.f, -1.f, -10.f});
    eye->Add<Camera>();
    const Ref<Object> canvas = MakeUi(R"(
Canvas: {}
children:
  badge: {Rect: {anchorMin: [0, 1], anchorMax: [0, 1], position: [70, -40], size: 60}}
)");
    const Ref<Object> badge = canvas->Child("badge");
    const Vec2 shown = Camera::Main()->WorldToScreen(badge->Position());
    EXPECT_NEAR(shown.x, 70.f, 0.05f);
    EXPECT_NEAR(shown.y, 600.f, 0.05f);

    // And back: a rectangle sent to a world point shows there.
    badge->Get<Rect>()->SetWorldPosition({3.f, -1.f});
    Step();
    EXPECT_NEAR(At(canvas, "badge").x, 568.f, 0.05f);
    EXPECT_NEAR(At(canvas, "badge").y, 320.f, 0.05f);
}

}  // namespace
}  // namespace tv
