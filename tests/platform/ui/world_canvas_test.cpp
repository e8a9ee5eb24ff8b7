/*
 * Checks that a canvas standing in the world draws in world units, takes taps through the main
 * camera and yields to a screen canvas above it.
 */
#include "platform/render/drawing.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/graphic.hpp"
#include "ui_test.hpp"

namespace tv {
namespace {

using WorldCanvasTest = UiTest;

TEST_F(WorldCanvasTest, AWorldCanvasDrawsWhereItStandsAndTakesTapsThroughTheMainCamera) {
    Ref<Object> eye = NewObject("eye");
    eye->tag = "MainCamera";
    eye->SetPosition(Vec3{0.f, 0.f, -10.f});
    eye->Add<Camera>();
    const Ref<Object> bar = MakeUi(R"(
position: [2, 1]
scale: 0.01
WorldCanvas: {sortingLayer: Labels}
Rect: {size: [100, 12], pivot: [0.5, 0]}
children:
  fill: {Rect: {anchorMin: 0, anchorMax: 1, size: 0}, Image: {fillMethod: Horizontal, fill: 0.5}}
  tap: {Rect: {anchorMin: 0, anchorMax: 1, size: 0}, Image: {color: "#00000000"}, Button: {}}
)");
    RecordingPainter painter;
    bar->Get<WorldCanvas>()->Draw(painter);
    // The pivot puts the bottom centre at {2, 1}; at scale 0.01 the bar spans x 1.5 to 2.5 and y 1
    // to 1.12, and half filled it ends at x 2.
    ExpectBoxNear(painter.shapes.at(0).Bounds(), {{1.5f, 1.f}, {2.f, 1.12f}}, 1e-5f);

    // Seen by the camera: the world's centre is the screen's.
    int taps = 0;
    bar->Child("tap")->Get<Button>()->clicked.Add(bar.get(), [&] { ++taps; });
    const Vec2 onScreen = Camera::Main()->WorldToScreen({2.f, 1.06f});
    EXPECT_TRUE(IsPointerOverUi(onScreen));
    Tap(onScreen);
    // At y 0.9 the point is just below the bar. The button's image is fully transparent but still
    // takes the first tap.
    Tap(Camera::Main()->WorldToScreen({2.f, 0.9f}));
    EXPECT_EQ(taps, 1);

    // A screen canvas lies over it.
    MakeUi("{Canvas: {}, children: {sheet: {Rect: {size: 2000}, Image: {}}}}");
    Tap(onScreen);
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace tv
