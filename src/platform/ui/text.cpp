/*
 * Keeps the laid-out form of a label and paints glyphs, icons and caret from it. `Arrange` has to
 * run before `Paint` shows anything. The layout is in units, and the pixel size of the glyphs is
 * chosen only when painting, so a change of screen scale needs no new layout.
 */
#include "platform/ui/text.hpp"

#include <cmath>

#include "platform/scene/time.hpp"
#include "platform/ui/text_layout.hpp"
#include "platform/ui/ui_reflect.hpp"

namespace tv {

TV_COMPONENT(Text, Graphic, text, font, fontSize, minSize, wrap, shrinkToFit, alignment, lineSpacing, outline,
             outlineColor, richText)

namespace {

/// Glyphs are drawn at whole pixel sizes within these bounds.
constexpr int kSmallestPixels = 4, kLargestPixels = 256;
/// The caret shows for half of each second, and is this wide per unit of font size.
constexpr float kCaretWidth = 0.07f;

}  // namespace

// The result together with the request and area it was made from, which `Arrange` compares to see
// whether it still holds.
struct Text::Laid {
    TextRequest request;
    Box area;
    TextLayout layout;
};

Text::Text() {
    takesPointer = false;
}

// Defined here because `std::unique_ptr` needs the complete `Laid` to delete it, and the header
// only declares that type.
Text::~Text() = default;

void Text::Arrange(Box area) {
    TextRequest request{.text = text,
                        .font = font,
                        .size = fontSize,
                        .minSize = minSize,
                        .lineSpacing = lineSpacing,
                        .outline = std::max(outline, 0.f),
                        .wrap = wrap,
                        .shrink = shrinkToFit,
                        .rich = richText,
                        .align = alignment};
    // Colours and the caret are not in the request, so changing them shows at the next paint
    // without a new layout. The outline's width is, because it takes room from the text.
    if (laid_ && laid_->request == request && laid_->area == area) return;
    if (!laid_) laid_ = std::make_unique<Laid>();
    laid_->layout = LayOutText(request, area);
    laid_->request = std::move(request);
    laid_->area = area;
}

float Text::FittedSize() const {
    return laid_ ? laid_->layout.size : fontSize;
}

int Text::LineCount() const {
    return laid_ ? laid_->layout.lines : 0;
}

Box Text::Bounds() const {
    return laid_ ? laid_->layout.bounds : Box{};
}

bool Text::Fits() const {
    return !laid_ || laid_->layout.fits;
}

void Text::Paint(const UiBrush& brush) const {
    if (!laid_) return;
    const TextLayout& layout = laid_->layout;
    const float pixelsPerUnit = brush.PixelsPerUnit();
    const int pixels = std::clamp(RoundToInt(layout.size * pixelsPerUnit), kSmallestPixels, kLargestPixels);
    // Makes up for rounding and clamping the pixel size, so the text keeps its laid-out size: 200
    // units at 2 pixels each ask for 400 pixels, are drawn at 256, and each pixel then covers 200
    // / 256 = 0.78 units.
    const float unitsPerPixel = layout.size / float(pixels);
    // An outline that is asked for stays at least one pixel wide, however small the text is on
    // screen.
    const int outlinePixels = outline > 0.f ? std::max(1, RoundToInt(outline * pixels / layout.size)) : 0;

    const auto drawGlyphs = [&](int grow, const auto& colorOf) {
        for (const LaidGlyph& glyph : layout.glyphs) {
            const fonts::GlyphImage& image = fonts::Glyph(*glyph.face, glyph.code, pixels, grow);
            if (!image.sprite) continue;
            const Affine place{{unitsPerPixel, 0.f}, {0.f, unitsPerPixel}, glyph.pen + image.offset * unitsPerPixel};
            brush.painter.Draw(image.sprite, brush.toPainter * place, brush.PaintOf(colorOf(glyph), greyed));
        }
    };
    // All outlines first, so that no outline covers the letter before it.
    if (outlinePixels > 0)
        drawGlyphs(outlinePixels, [&](const LaidGlyph&) { return outlineColor.WithAlpha(outlineColor.a * color.a); });
    // A negative index means that no colour tag applies. A tagged colour is multiplied by the
    // label's alpha, so fading the label fades those letters too.
    drawGlyphs(0, [&](const LaidGlyph& glyph) {
        if (glyph.color < 0) return color;
        const Color tagged = layout.colors[glyph.color];
        return tagged.WithAlpha(tagged.a * color.a);
    });
    // Icons take only the alpha of the label's colour.
    for (const LaidIcon& icon : layout.icons) {
        brush.painter.DrawRegion(icon.sprite, {{0.f, 0.f}, {1.f, 1.f}}, icon.area, brush.toPainter,
                                 brush.PaintOf(Color{}.WithAlpha(color.a), greyed));
    }
    if (caret_ && std::fmod(Time::RealNow(), 1.0) < 0.5) {
        // At least 1.5 pixels wide, so that the caret does not get lost at a small scale; the
        // lower limit on the scale keeps the division finite.
        const float width = std::max(kCaretWidth * layout.size, 1.5f / std::max(pixelsPerUnit, 1e-3f));
        const Box bar{layout.caret, layout.caret + Vec2{width, layout.caretHeight}};
        brush.painter.DrawRegion({}, {{0.f, 0.f}, {1.f, 1.f}}, bar, brush.toPainter, brush.PaintOf(color, greyed));
    }
}

}  // namespace tv
