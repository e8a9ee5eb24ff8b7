#include <cmath>

#include <fmt/format.h>

#include "platform/ui/graphic.hpp"
#include "ui_test.hpp"

namespace tv {
namespace {

class ImageTest : public UiTest {
protected:
    /// A 200 x 100 image in the middle of the canvas, drawn once in the canvas's units.
    RecordingPainter Drawn(const std::function<void(Image&)>& setUp) {
        const Ref<Object> canvas = MakeUi("{Canvas: {}, children: {bar: {Rect: {size: [200, 100]}, Image: {}}}}");
        setUp(*canvas->Child("bar")->Get<Image>());
        Step();
        RecordingPainter painter;
        canvas->Get<Canvas>()->DrawOverlay(painter);
        return painter;
    }
    static Sprite SlicedSprite() {
        return Sprite(std::make_shared<SpriteData>(SpriteData{.path = "test#panel",
                                                              .bounds = {{0.f, 0.f}, {60.f, 40.f}},
                                                              .sliceLeft = 20.f,
                                                              .sliceTop = 10.f,
                                                              .sliceRight = 20.f,
                                                              .sliceBottom = 10.f}));
    }
};

TEST_F(ImageTest, FillsShowTheirShareClampedToWholeOrNothing) {
    struct Case {
        FillMethod method;
        float fill;
        bool reversed;
        float share;  // of the area drawn
        Vec2 center;  // of what is drawn, from the middle of the image
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0.25f, false, 0.25f, {-75.f, 0.f}},
        {FillMethod::Horizontal, 0.25f, true, 0.25f, {75.f, 0.f}},
        {FillMethod::Vertical, 0.5f, false, 0.5f, {0.f, -25.f}},
        {FillMethod::Radial, 0.25f, false, 0.25f, {50.f, 25.f}},  // clockwise from the top: the top right quarter
        {FillMethod::Radial, 0.25f, true, 0.25f, {-50.f, 25.f}},
        {FillMethod::Radial, 0.125f, false, 0.0625f, {25.f, 25.f}},  // by angle: an eighth reaches the top edge
        {FillMethod::Radial, 0.75f, false, 0.75f, {0.f, 0.f}},
        {FillMethod::Radial, 1.5f, false, 1.f, {0.f, 0.f}},
        {FillMethod::Horizontal, -0.3f, false, 0.f, {0.f, 0.f}},
        {FillMethod::Radial, NAN, false, 0.f, {0.f, 0.f}},
        {FillMethod::None, 0.f, false, 1.f, {0.f, 0.f}},  // without a fill method the fill does not count
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(fmt::format("method {} fill {} reversed {}", int(test.method), test.fill, test.reversed));
        const RecordingPainter painter = Drawn([&](Image& image) {
            image.fillMethod = test.method;
            image.fill = test.fill;
            image.fillReversed = test.reversed;
        });
        EXPECT_NEAR(painter.Area(), test.share * 200.f * 100.f, 0.5f);
        if (test.share == 0.f || test.center == Vec2{0.f}) continue;
        const Box bounds = painter.shapes.at(0).Bounds();
        EXPECT_NEAR(bounds.Center().x, test.center.x, 0.5f);
        EXPECT_NEAR(bounds.Center().y, test.center.y, 0.5f);
    }
}

TEST_F(ImageTest, ANineSliceKeepsItsBordersAndShrinksThemOnlyWhenTheyDoNotFit) {
    RecordingPainter painter = Drawn([&](Image& image) { image.sprite = SlicedSprite(); });
    ASSERT_EQ(painter.shapes.size(), 9u);
    ExpectBoxNear(painter.shapes.front().Bounds(), {{-100.f, -50.f}, {-80.f, -40.f}});  // the bottom left corner
    ExpectBoxNear(painter.shapes[4].Bounds(), {{-80.f, -40.f}, {80.f, 40.f}});          // the middle stretches

    // Borders of 40 across in a rectangle 20 wide become half as wide.
    painter = Drawn([&](Image& image) {
        image.sprite = SlicedSprite();
        image.Get<Rect>()->size = {20.f, 100.f};
    });
    ExpectBoxNear(painter.shapes.front().Bounds(), {{-10.f, -50.f}, {0.f, -40.f}});

    // Filled, it still keeps its borders, and shows the share asked for.
    painter = Drawn([&](Image& image) {
        image.sprite = SlicedSprite();
        image.fillMethod = FillMethod::Horizontal;
        image.fill = 0.6f;
    });
    EXPECT_NEAR(painter.Area(), 0.6f * 200.f * 100.f, 0.5f);
}

TEST_F(ImageTest, NativeSizeAndAspectFollowTheSprite) {
    const RecordingPainter painter = Drawn([&](Image& image) {
        image.sprite = SlicedSprite();
        image.sliced = false;
        image.preserveAspect = true;
    });
    ExpectBoxNear(painter.shapes.at(0).Bounds(), Box::Around({0.f, 0.f}, {150.f, 100.f}));

    Drawn([&](Image& image) {
        image.sprite = SlicedSprite();
        image.SetNativeSize();
        EXPECT_EQ(image.Get<Rect>()->size, Vec2(60.f, 40.f));
    });
}

}  // namespace
}  // namespace tv
