/*
 * Lays out and draws a single Text again and again, checking the size it settles on, its line
 * count, its bounds and the shapes it paints. Label sets the rectangle and hands out the
 * component, the test changes its fields, Step lays it out, and then the results may be read or
 * Draw called. The canvas is made once per test, so whatever a step sets on the text stays set for
 * the steps after it.
 */
#include "platform/ui/text.hpp"

#include <fmt/format.h>

#include "ui_test.hpp"

namespace tv {
namespace {

class TextTest : public UiTest {
protected:
    /// A text alone on the canvas, in a rectangle of `size` centred on the canvas's origin.
    Text& Label(Vec2 size) {
        // Later calls reuse the same Text and change its rectangle only; text, wrapping and sizes
        // carry over from the call before.
        if (!canvas_) canvas_ = MakeUi("{Canvas: {}, children: {label: {Rect: {}, Text: {}}}}");
        Text& text = *canvas_->Child("label")->Get<Text>();
        text.Get<Rect>()->size = size;
        return text;
    }
    // Needs an earlier call of Label, which makes the canvas. The recorder reports `pixelsPerUnit`
    // to the text, which picks the resolution of its glyph pictures by it.
    RecordingPainter Draw(float pixelsPerUnit = 1.f) {
        RecordingPainter painter;
        painter.pixelsPerUnit = pixelsPerUnit;
        canvas_->Get<Canvas>()->DrawOverlay(painter);
        return painter;
    }

    Ref<Object> canvas_;
};

TEST_F(TextTest, WrappingAndShrinkingKeepEnglishAndVietnameseInsideTheirRectangle) {
    const std::string texts[] = {
        "Requirement 130 star to upgrade level 45",
        "Have an error occurred please check your network connection and restart game",
        "Sử dụng <color=lime>1200</color> (diamond) để nâng cấp",
        "(diamond) 4250",
        "ĐẶT TÊN VƯƠNG QUỐC CỦA BẠN",  // accents stacked above capitals
        "Chúc mừng! Bạn đã mở thẻ mới thành công.",
        "Xin chào\nthế giới",
    };
    // Boxes that hold every text: a single line only in a wide one.
    const std::pair<Vec2, bool> boxes[] = {{{300.f, 50.f}, true},
                                           {{160.f, 160.f}, true},
                                           {{120.f, 40.f}, true},
                                           {{480.f, 50.f}, false},
                                           {{480.f, 50.f}, true}};
    for (const FontStyle font : {FontStyle::Body, FontStyle::Title}) {
        for (const std::string& string : texts) {
            for (const auto& [size, wrap] : boxes) {
                SCOPED_TRACE(fmt::format("'{}' in {} x {}, font {}, wrap {}", string, size.x, size.y, int(font), wrap));
                // Two fonts, seven texts and five boxes make 70 rounds on one component, so each
                // round sets every field it depends on.
                Text& text = Label(size);
                text.text = string;
                text.font = font;
                text.wrap = wrap;
                text.outline = 2.f;
                // A low floor leaves room to shrink in the tightest box, 120 by 40.
                text.minSize = 6.f;
                Step();
                ASSERT_TRUE(text.Fits());
                EXPECT_LE(text.FittedSize(), text.fontSize);
                EXPECT_GE(text.FittedSize(), text.minSize);
                const Box room = Box::Around(Vec2{0.f}, size), bounds = text.Bounds();
                EXPECT_GE(bounds.min.x, room.min.x - 0.01f);
                EXPECT_GE(bounds.min.y, room.min.y - 0.01f);
                EXPECT_LE(bounds.max.x, room.max.x + 0.01f);
                EXPECT_LE(bounds.max.y, room.max.y + 0.01f);
                // What is drawn stays inside too, but for the soft edge around each glyph's picture.
                const Box margin{room.min - 2.f, room.max + 2.f};
                // The shapes hold the outlines as well as the letters, so both are kept within two
                // units of the rectangle.
                for (const RecordingPainter::Shape& glyph : Draw(2.f).shapes) {
                    const Box drawn = glyph.Bounds();
                    EXPECT_TRUE(margin.Contains(drawn.min) && margin.Contains(drawn.max))
                        << drawn.min.x << " " << drawn.min.y << " " << drawn.max.x << " " << drawn.max.y;
                }
            }
        }
    }
}

TEST_F(TextTest, TextShrinksOnlyAsFarAsItMustAndSaysWhenEvenTheSmallestSizeFails) {
    Text& text = Label({300.f, 50.f});
    text.text = "OK";
    Step();
    EXPECT_EQ(text.FittedSize(), 28.f);
    EXPECT_EQ(text.LineCount(), 1);

    // Longer than a line: it wraps at full size when there is height, and shrinks to one line when there is not.
    text.text = "Name must be between 3 and 25 characters";
    text.Get<Rect>()->size = {300.f, 100.f};
    Step();
    EXPECT_EQ(text.FittedSize(), 28.f);
    EXPECT_EQ(text.LineCount(), 2);
    // The box is still 300 by 100, so the height would allow two lines; with wrapping off, a
    // smaller size is the one way left to fit the width.
    text.wrap = false;
    Step();
    EXPECT_EQ(text.LineCount(), 1);
    EXPECT_LT(text.FittedSize(), 28.f);
    EXPECT_GT(text.FittedSize(), 12.f);

    // Without shrinking, the line stays too wide and the text has to say so instead of hiding it.
    text.shrinkToFit = false;
    Step();
    EXPECT_FALSE(text.Fits());
    text.shrinkToFit = true;
    text.minSize = 20.f;
    text.Get<Rect>()->size = {60.f, 20.f};
    Step();
    EXPECT_FALSE(text.Fits());
    // On failure the size ends at the minimum, not below it.
    EXPECT_EQ(text.FittedSize(), 20.f);

    // Sizes that no int holds still end on one that fits.
    text.minSize = 12.f;
    text.Get<Rect>()->size = {300.f, 50.f};
    // Wrapping is still off, and the same line fitted a width of 300 at more than 12 above, so a
    // fitting size exists. The bound of 50 is the box's height; a NaN result would fail it too, as
    // no comparison with NaN holds.
    for (const float size : {1e12f, std::numeric_limits<float>::infinity(), NAN}) {
        text.fontSize = size;
        Step();
        EXPECT_TRUE(text.Fits()) << size;
        EXPECT_LE(text.FittedSize(), 50.f) << size;
    }
}

TEST_F(TextTest, GlyphsAreDrawnAsSharpAsTheScreenWithOutlinesUnderColouredLetters) {
    Text& text = Label({400.f, 60.f});
    text.text = "A<color=red>b<b>c</b></color>d<wave>";
    text.color = Color{0.f, 0.f, 1.f, 0.5f};
    text.outline = 2.f;
    Step();
    const RecordingPainter painter = Draw(2.f);
    // Ten glyphs, as the unknown tag is shown as written: first every outline, then the letters.
    ASSERT_EQ(painter.shapes.size(), 20u);
    // The letters A, b, c and d and the six characters of `<wave>` make ten. Shapes 0 to 9 are
    // their outlines, 10 to 19 the letters in the same order. The outline's alpha is scaled by the
    // text's 0.5, so both fade together.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(painter.shapes[i].paint.color, kOutlineColor.WithAlpha(0.5f * kOutlineColor.a));
    }
    EXPECT_EQ(painter.shapes[10].paint.color, text.color);
    // The tag changes the hue but keeps the text's alpha. The nested `<b>` neither ends the red
    // nor adds a glyph.
    EXPECT_EQ(painter.shapes[11].paint.color, Color(1.f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(painter.shapes[12].paint.color, Color(1.f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(painter.shapes[13].paint.color, text.color);
    // Pictures made at two pixels to a unit.
    const RecordingPainter::Shape& letter = painter.shapes[10];
    EXPECT_NEAR(letter.sprite->bounds.Size().y / letter.Bounds().Size().y, 2.f, 1e-4f);
}

TEST_F(TextTest, IconsStandInTheLineAsHighAsItsLetters) {
    Text& text = Label({400.f, 60.f});
    text.text = "Use (diamond) or <icon=gold>";
    Step();
    const RecordingPainter painter = Draw();
    std::vector<const RecordingPainter::Shape*> icons;
    for (const RecordingPainter::Shape& shape : painter.shapes) {
        // Letters are sprites too, so the path tells icons apart. The pointers lead into
        // `painter.shapes`, which must not change while they are in use.
        if (shape.sprite && shape.sprite->path.starts_with("ui/icons#")) icons.push_back(&shape);
    }
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->sprite, Sprite::Load("ui/icons#diamond"));
    EXPECT_EQ(icons[1]->sprite, Sprite::Load("ui/icons#gold"));
    const Box diamond = icons[0]->Bounds();
    EXPECT_NEAR(diamond.Size().y, 1.15f * text.fontSize, 0.01f);
    // The icon has to straddle the middle of the line, not stand on top of it or hang below.
    EXPECT_LT(diamond.min.y, text.Bounds().Center().y);
    EXPECT_GT(diamond.max.y, text.Bounds().Center().y);

    text.text = "<icon=nothing>";
    Step();
    // An unknown icon must report exactly one fault, and that fault must name the sprite it looked
    // for.
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("ui/icons#nothing")));
}

}  // namespace
}  // namespace tv
