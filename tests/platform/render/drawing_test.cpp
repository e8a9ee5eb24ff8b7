/*
 * Checks what Drawing makes of a world: which cameras and renderers are drawn, in what order, and
 * how their sprites are gathered into commands. Collect builds the commands without a display, so
 * several tests call it directly, while Step draws only when a display exists. Renderers that log
 * instead of painting write into the fixture's string, which shows the order as text. The last
 * test goes the whole way and reads pixels back from an offscreen display.
 */
#include "platform/render/drawing.hpp"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/render/camera.hpp"
#include "platform/render/display.hpp"
#include "platform/render/overlay.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/offscreen.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

/// Notes its name, and the view of the camera it is drawn for, in the order of drawing.
struct Mark final : Renderer {
    // Points at the fixture's string. Set it before anything is drawn, since Draw writes straight
    // through it.
    std::string* log = nullptr;
    void Draw(Painter& painter) const override {
        *log += fmt::format("{}@{} ", object().name, std::lround(painter.View().Center().x));
    }
};

struct MarkOverlay final : Overlay {
    std::string* log = nullptr;
    Affine ToScreen() const override { return {}; }
    void DrawOverlay(Painter&) const override { *log += "overlay:" + object().name + " "; }
};

class DrawingTest : public WorldTest {
protected:
    Ref<Object> Placed(const std::string& name, Vec3 position) {
        Ref<Object> object = NewObject(name);
        object->SetPosition(position);
        return object;
    }
    Camera& MakeCamera(float x, int depth) {
        Camera& camera = *Placed("camera", {x, 0.f, -10.f})->Add<Camera>();
        camera.depth = depth;
        return camera;
    }
    Mark& MakeMark(const std::string& name, SortingLayer layer, int order, float depth = 0.f) {
        Mark& mark = *Placed(name, {0.f, 0.f, depth})->Add<Mark>();
        mark.log = &log_;
        mark.sortingLayer = layer;
        mark.sortingOrder = order;
        return mark;
    }

    Drawing& drawing_ = world_.Use<Drawing>();
    std::string log_;
};

TEST_F(DrawingTest, CamerasByDepthThenRenderersByLayerOrderDepthAndTreeThenOverlays) {
    // Made first but with the higher depth, so its pass comes second; its x of 100 is what tells
    // the two passes apart in the log.
    MakeCamera(100.f, 1);
    MakeCamera(0.f, 0).cullingMask = LayerMask::Of(Layer{0});
    MakeMark("e", SortingLayer::Default, 0);
    // Farther away than e and f, so it is drawn before them though made after e. Those two agree
    // in layer, order and depth, and follow the order they were made in.
    MakeMark("far", SortingLayer::Default, 0, 5.f);
    // The layer outranks the order: 9 on Ground still comes before -3 on Default.
    MakeMark("a", SortingLayer::Ground, 9);
    MakeMark("b", SortingLayer::Default, -3);
    MakeMark("f", SortingLayer::Default, 0);
    MakeMark("back", SortingLayer::Backdrop, 100);
    MakeMark("off", SortingLayer::Default, 0).SetEnabled(false);
    MakeMark("hidden", SortingLayer::Default, 0).object().SetActive(false);
    MakeMark("other", SortingLayer::Effects, 0).object().SetLayer(Layer{3});
    for (const char* name : {"top", "under"}) {
        MarkOverlay& overlay = *NewObject(name)->Add<MarkOverlay>();
        overlay.log = &log_;
        overlay.sortingOrder = std::string(name) == "top" ? 2 : 1;
    }

    drawing_.Collect({960.f, 640.f});
    EXPECT_EQ(log_,
              "back@0 a@0 b@0 far@0 e@0 f@0 "
              "back@100 a@100 b@100 far@100 e@100 f@100 other@100 "
              "overlay:under overlay:top ");
}

TEST_F(DrawingTest, SpritesOfOnePageDrawInOneCallAfterTheBackground) {
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    // Equal pixels but two separate pictures, so the two sprites cannot share a command.
    const Sprite first = MakeSprite(4, 4, white), second = MakeSprite(4, 4, white);
    MakeCamera(0.f, 0).background = Color{0.1f, 0.2f, 0.3f, 1.f};
    for (int i = 0; i < 100; ++i) {
        SpriteRenderer& renderer = *Placed("unit", {i * 0.001f, 0.f, 0.f})->Add<SpriteRenderer>();
        renderer.sprite = first;
        renderer.sortingOrder = i % 2;
    }
    // Between the two orders: over the sprites, it keeps those of each order apart; away from them, it lets them meet.
    Object& flag = *Placed("flag", {0.f, 0.f, 0.f});
    // It has the same order as the even units but is added after them, so it comes between the 50
    // units of order 0 and the 50 of order 1.
    flag.Add<SpriteRenderer>()->sprite = second;

    const DrawList& over = drawing_.Collect({960.f, 640.f});
    ASSERT_EQ(over.commands.size(), 4u);
    EXPECT_EQ(over.commands[0].kind, DrawCommand::Kind::Clear);
    EXPECT_EQ(over.commands[0].clip, (PixelRect{0, 0, 960, 640}));
    EXPECT_EQ(over.commands[1].vertices.size(), 50u * 6);
    EXPECT_EQ(over.commands[2].picture, second->picture);
    EXPECT_EQ(over.commands[3].vertices.size(), 50u * 6);

    // Still inside the view, which reaches to 4.8, but clear of the units: the second 50 now join
    // the first past the flag.
    flag.SetLocalPosition({3.f, 0.f, 0.f});
    const DrawList& away = drawing_.Collect({960.f, 640.f});
    ASSERT_EQ(away.commands.size(), 3u);
    EXPECT_EQ(away.commands[1].vertices.size(), 100u * 6);
    EXPECT_EQ(away.commands[2].picture, second->picture);
}

TEST_F(DrawingTest, ADrawingThatLeavesClipsPushedIsAFault) {
    struct Leaky final : Renderer {
        void Draw(Painter& painter) const override { painter.PushClip({{0.f, 0.f}, {1.f, 1.f}}); }
    };
    MakeCamera(0.f, 0);
    Placed("leaky", {})->Add<Leaky>();
    // Comes after the leaky renderer, and its entry in the log shows that the fault does not stop
    // the rest of the pass.
    Placed("after", {})->Add<Mark>()->log = &log_;
    drawing_.Collect({960.f, 640.f});
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("leaky left 1 clips pushed")));
    EXPECT_EQ(log_, "after@0 ");
}

TEST_F(DrawingTest, WithoutADisplayAStepDrawsNothing) {
    MakeCamera(0.f, 0);
    MakeMark("a", SortingLayer::Default, 0);
    Step(3);
    EXPECT_EQ(log_, "");
}

TEST_F(DrawingTest, TheWorldDrawsIntoAnOffscreenDisplay) {
    UseOffscreenVideo();
    Display display({.size = {96.f, 64.f}, .hidden = true, .vsync = false});
    // The camera fits its view to Screen, so this must match the display for the pixel positions
    // below to hold.
    world_.Use<Screen>().size = display.PixelSize();
    MakeCamera(0.f, 0).background = Color{0.f, 0.f, 1.f, 1.f};
    const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    // The sprite's lower left corner stands on its position, so the dot covers x 2 to 3 and y 1 to
    // 2, which is pixels 68 to 78 across and 12 to 22 down.
    SpriteRenderer& renderer = *Placed("dot", {2.f, 1.f, 0.f})->Add<SpriteRenderer>();
    renderer.sprite = MakeSprite(2, 2, red);
    renderer.object().SetLocalScale({50.f, 50.f});  // a square of one world unit
    // An overlay in units of two screen pixels paints a white square at the bottom left.
    struct Corner final : Overlay {
        Affine ToScreen() const override { return {{2.f, 0.f}, {0.f, 2.f}}; }
        void DrawOverlay(Painter& painter) const override {
            painter.DrawRegion({}, {}, {{0.f, 0.f}, {5.f, 5.f}}, {}, {});
        }
    };
    NewObject("interface")->Add<Corner>();
    Step();

    // The view is 9.6 x 6.4 units over 96 x 64 pixels: ten pixels to a unit, and (0, 0) in the middle.
    const auto pixels = display.ReadPixels();
    // Red and blue are enough to tell the three colours apart: 0 and 255 is the background, 255
    // and 0 the dot, 255 twice the overlay's white.
    const auto at = [&](int x, int y) { return std::array{pixels[(y * 96 + x) * 4], pixels[(y * 96 + x) * 4 + 2]}; };
    EXPECT_EQ(at(2, 2), (std::array<std::uint8_t, 2>{0, 255}));
    EXPECT_EQ(at(73, 17), (std::array<std::uint8_t, 2>{255, 0}));   // x 7.3 and y 1.7 units in from the top left
    EXPECT_EQ(at(73, 23), (std::array<std::uint8_t, 2>{0, 255}));   // below its bottom edge
    EXPECT_EQ(at(8, 55), (std::array<std::uint8_t, 2>{255, 255}));  // the overlay's square: ten pixels from below
    EXPECT_EQ(at(8, 53), (std::array<std::uint8_t, 2>{0, 255}));
}

}  // namespace
}  // namespace tv
