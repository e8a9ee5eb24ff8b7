#pragma once

// The game's fonts, for the UI's own files: metrics for laying out text, and glyphs as sprites for drawing it.

#include "platform/render/sprite.hpp"
#include "platform/ui/text.hpp"

namespace tv::fonts {

class Face;

/// Lengths per unit of font size (one em), with y up from the baseline.
struct GlyphMetrics {
    float advance = 0.f;
    float top = 0.f, bottom = 0.f;  ///< Of the ink; the bottom is negative below the baseline.
};

/// A glyph drawn at one pixel size. `offset` is in pixels from the pen on the baseline to the sprite's bottom left.
struct GlyphImage {
    Sprite sprite;
    Vec2 offset{0.f};
};

const Face& FaceOf(FontStyle style);
/// The face that draws this character: `face`, or the fallback when `face` lacks it.
const Face& Resolve(const Face& face, char32_t code);

const GlyphMetrics& Metrics(const Face& face, char32_t code);
float Kerning(const Face& face, char32_t left, char32_t right);
/// Above and below the baseline, both positive, and from one baseline to the next.
float Ascent(const Face& face);
float Descent(const Face& face);
float LineHeight(const Face& face);

/// White on clear; `outline` pixels grow it all round. Kept for the life of the process; none for a blank glyph.
const GlyphImage& Glyph(const Face& face, char32_t code, int pixels, int outline);

}  // namespace tv::fonts
