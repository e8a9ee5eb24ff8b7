#pragma once

// Lays text out in lines, for the UI's own files. Pure arithmetic over font metrics: nothing here draws.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/font.hpp"

namespace tv {

/// What a layout depends on besides its area.
struct TextRequest {
    std::string text;
    FontStyle font = FontStyle::Body;
    float size = 28.f, minSize = 12.f, lineSpacing = 1.f, outline = 0.f;
    bool wrap = true, shrink = true, rich = true;
    Align align = Align::Center;

    bool operator==(const TextRequest&) const = default;
};

struct LaidGlyph {
    const fonts::Face* face;
    char32_t code;
    Vec2 pen;        ///< On the baseline, in the area's units.
    int color = -1;  ///< Into `TextLayout::colors`; -1 for the text's own colour.
};

struct LaidIcon {
    Sprite sprite;
    Box area;
};

struct TextLayout {
    float size = 0.f;
    int lines = 0;
    /// From the highest accent of the first line to the lowest descender of the last, outline included.
    Box bounds;
    bool fits = true;
    /// Where typing would go on, and how high the caret stands.
    Vec2 caret{0.f};
    float caretHeight = 0.f;
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidIcon> icons;
    std::vector<Color> colors;
};

TextLayout LayOutText(const TextRequest& request, const Box& area);

/// A colour that rich text may name: the web's names, or `#rrggbb` and `#rrggbbaa`.
std::optional<Color> ParseColorName(std::string_view name);

}  // namespace tv
