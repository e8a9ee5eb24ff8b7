/*
 * Checks how much of the world a camera shows on screens of different shapes, how screen, viewport
 * and world points map to each other, and which camera counts as the main one. The screen size
 * lives in the world's Screen, so the view tests set it before asking the camera. The view follows
 * the screen's shape and not its pixel count.
 */
#include "platform/render/camera.hpp"

#include "support/world_test.hpp"

namespace tv {
namespace {

class CameraTest : public WorldTest {
protected:
    Camera& MakeCamera(Vec3 position = {0.f, 0.f, -10.f}) {
        Ref<Object> object = NewObject("camera");
        object->SetPosition(position);
        return *object->Add<Camera>();
    }
    void UseScreen(Vec2 pixels) { world_.Use<Screen>().size = pixels; }
};

TEST_F(CameraTest, WideScreensSeeMoreAtTheSidesAndNarrowOnesAboveAndBelow) {
    struct Case {
        Vec2 screen;
        Vec2 view;
    };
    // At least 9.6 x 6.4 units stay in view, a ratio of 1.5. A wider screen keeps the height, 2520
    // / 1080 x 6.4 = 14.933; a narrower one keeps the width, 9.6 x 768 / 1024 = 7.2.
    const Case cases[] = {
        {{960, 640}, {9.6f, 6.4f}},       // the design size
        {{1920, 1280}, {9.6f, 6.4f}},     // the same on a HiDPI screen
        {{1136, 640}, {11.36f, 6.4f}},    // 16:9
        {{2520, 1080}, {14.933f, 6.4f}},  // 21:9
        {{1024, 768}, {9.6f, 7.2f}},      // 4:3 keeps the width
        {{640, 960}, {9.6f, 14.4f}},      // even upright
    };
    Camera& camera = MakeCamera({2.f, 1.f, -10.f});
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.screen.x << " x " << test.screen.y);
        UseScreen(test.screen);
        const Box view = camera.View();
        EXPECT_NEAR(view.Size().x, test.view.x, 1e-3f);
        EXPECT_NEAR(view.Size().y, test.view.y, 1e-3f);
        EXPECT_NEAR(view.Center().x, 2.f, 1e-5f);
        EXPECT_NEAR(view.Center().y, 1.f, 1e-5f);
        EXPECT_NEAR(camera.Aspect(), test.screen.x / test.screen.y, 1e-5f);
        EXPECT_EQ(camera.ScreenToWorld({0.f, 0.f}), view.min);
        EXPECT_NEAR(camera.ScreenToWorld(test.screen).x, view.max.x, 1e-4f);
        EXPECT_NEAR(camera.WorldToScreen(view.max).y, test.screen.y, 1e-2f);
        EXPECT_NEAR(camera.WorldToViewport({2.f, 1.f}).x, 0.5f, 1e-5f);
    }
}

TEST_F(CameraTest, AViewportIsCutToTheScreenAndTheViewFitsWhatIsLeft) {
    UseScreen({1000, 500});
    Camera& right = MakeCamera();
    right.viewport = {{0.5f, 0.f}, {1.f, 1.f}};
    EXPECT_NEAR(right.View().Size().x, 9.6f, 1e-4f);
    EXPECT_NEAR(right.View().Size().y, 9.6f, 1e-4f);
    const Vec2 middle = right.ScreenToWorld({750.f, 250.f});
    EXPECT_NEAR(middle.x, 0.f, 1e-5f);
    EXPECT_NEAR(middle.y, 0.f, 1e-5f);
    EXPECT_NEAR(right.WorldToScreen({4.8f, 0.f}).x, 1000.f, 1e-3f);

    // A strip along the top whose lower part hangs off the screen's top edge.
    Camera& strip = MakeCamera();
    strip.viewport = {{0.f, 0.8f}, {1.f, 1.8f}};
    // Only 0.8 to 1 of the height is on the screen, so the strip is 1000 x 100 pixels: 6.4 units
    // high and 64 wide.
    EXPECT_NEAR(strip.Aspect(), 10.f, 1e-4f);
    EXPECT_NEAR(strip.View().Size().x, 64.f, 1e-3f);
    EXPECT_NEAR(strip.WorldToScreen({0.f, 3.2f}).y, 500.f, 1e-3f);

    Camera& gone = MakeCamera();
    // Nothing of it is left on the screen, so there is no ratio to take; the design ratio, 960 /
    // 640, stands in.
    gone.viewport = {{1.2f, 0.f}, {2.f, 1.f}};
    EXPECT_EQ(gone.Aspect(), 1.5f);
    EXPECT_EQ(gone.ScreenToWorld({10.f, 10.f}), Vec2(0.f, 0.f));
}

TEST_F(CameraTest, TheMainCameraIsTheLiveOneTaggedSo) {
    EXPECT_FALSE(Camera::Main());
    Camera& untagged = MakeCamera();
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    first.object().tag = second.object().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &first);
    // The tag alone is not enough: an inactive object loses the role, and so does a camera
    // switched off.
    first.object().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
    untagged.object().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &untagged);
}

}  // namespace
}  // namespace tv
