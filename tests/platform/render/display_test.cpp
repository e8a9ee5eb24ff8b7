#include "platform/render/display.hpp"

#include <cstdlib>

#include <gmock/gmock.h>

#include "platform/core/log.hpp"
#include "platform/render/batch.hpp"
#include "platform/render/picture.hpp"
#include "support/offscreen.hpp"

namespace tv {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

/// A hidden display of 64 x 32 pixels, drawn without a screen.
class Offscreen : public testing::Test {
protected:
    static void SetUpTestSuite() { UseOffscreenVideo(); }
    void TearDown() override { EXPECT_THAT(Log::TakeFaults(), testing::IsEmpty()); }

    Rgba At(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * 64 + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    Display display_{{.size = {64.f, 32.f}, .hidden = true, .vsync = false}};
    DrawList list_;
    BatchPainter painter_{list_};
};

TEST_F(Offscreen, DrawsClearsPicturesAndPaintsWithinTheirClips) {
    ASSERT_EQ(display_.PixelSize(), Vec2(64, 32));
    // A picture of two columns: red on the left, half-transparent blue on the right.
    const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 128, 255, 0, 0, 255, 0, 0, 255, 128};
    const Sprite picture = MakeSprite(2, 2, rgba);

    painter_.Begin({}, {0, 0, 64, 32});  // world units are device pixels
    painter_.Clear({0, 0, 32, 32}, {0.f, 1.f, 0.f, 1.f});
    painter_.DrawRegion(picture, {{0.f, 0.f}, {1.f, 1.f}}, {{0.f, 0.f}, {32.f, 32.f}}, {}, {});
    painter_.DrawRegion({}, {}, {{40.f, 0.f}, {64.f, 32.f}}, {}, {.color = {1.f, 1.f, 1.f, 1.f}, .additive = true});
    painter_.PushClip({{40.f, 0.f}, {48.f, 32.f}});
    painter_.DrawRegion(picture, {{0.f, 0.f}, {0.4f, 1.f}}, {{40.f, 0.f}, {64.f, 32.f}}, {}, {.greyed = true});
    painter_.PopClip();
    display_.Render(list_);

    const auto pixels = display_.ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32 * 4);
    EXPECT_EQ(At(pixels, 4, 16), (Rgba{255, 0, 0, 255}));
    const Rgba blueOverGreen = At(pixels, 28, 16);
    EXPECT_NEAR(blueOverGreen[1], 127, 3);
    EXPECT_NEAR(blueOverGreen[2], 128, 3);
    EXPECT_EQ(At(pixels, 36, 16), (Rgba{0, 0, 0, 255}));  // outside every command
    const Rgba grey = At(pixels, 44, 16);                 // greyed red, within the clip
    EXPECT_NEAR(grey[0], 76, 3);
    EXPECT_EQ(grey[0], grey[2]);
    EXPECT_EQ(At(pixels, 56, 16), (Rgba{255, 255, 255, 255}));  // the white paint outside the clip

    const auto file = std::filesystem::temp_directory_path() / "tarkvale-frame.png";
    ASSERT_TRUE(display_.SaveFrame(file));
    EXPECT_GT(std::filesystem::file_size(file), 50u);
    std::filesystem::remove(file);
}

TEST_F(Offscreen, PicturesLaidEdgeToEdgeMeetWithoutADarkSeam) {
    // A white column beside a clear one, as a sprite stands beside the clear padding of its atlas page.
    const std::vector<std::uint8_t> rgba = {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0};
    const Sprite picture = MakeSprite(2, 2, rgba);
    painter_.Begin({}, {0, 0, 64, 32});
    painter_.Clear({0, 0, 64, 32}, {1.f, 1.f, 1.f, 1.f});
    // Magnified, so that smoothing reaches well past the white column's edge into the clear one.
    painter_.DrawRegion(picture, {{0.f, 0.f}, {1.f, 1.f}}, {{0.f, 0.f}, {64.f, 32.f}}, {}, {});
    display_.Render(list_);
    const auto pixels = display_.ReadPixels();
    for (int x = 0; x < 64; x += 4) EXPECT_EQ(At(pixels, x, 16), (Rgba{255, 255, 255, 255})) << x;
}

TEST_F(Offscreen, APictureThatCannotBeReadDrawsNothing) {
    auto data = std::make_shared<SpriteData>();
    auto page = std::make_shared<tv::Picture>();
    page->file = "/nonexistent/atlas-9.png";
    data->picture = page;
    data->bounds = data->area = {{0.f, 0.f}, {10.f, 10.f}};
    painter_.Begin({}, {0, 0, 64, 32});
    painter_.Draw(Sprite(data), {}, {});
    display_.Render(list_);
    EXPECT_EQ(At(display_.ReadPixels(), 5, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(Display::Current(), &display_);
}

TEST(Display, WithoutAScreenAWindowIsRefusedWithAReason) {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    for (const char* driver : {"x11", ""}) {
        driver[0] ? ::setenv("SDL_VIDEODRIVER", driver, 1) : ::unsetenv("SDL_VIDEODRIVER");
        EXPECT_THAT([] { Display display({}); },
                    testing::ThrowsMessage<DisplayError>(testing::HasSubstr("Cannot open a window")))
            << driver;
        EXPECT_EQ(Display::Current(), nullptr);
    }
}

}  // namespace
}  // namespace tv
