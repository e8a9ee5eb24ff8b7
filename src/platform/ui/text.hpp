#pragma once

#include <memory>
#include <string>

#include "platform/ui/graphic.hpp"

namespace tv {

/// Lato for all text, Lato Bold for emphasis, Vollkorn Black for titles.
enum class FontStyle { Body, Bold, Title };

/// The dark plum of every outline in the game's art.
inline constexpr Color kOutlineColor{0.169f, 0.114f, 0.180f, 1.f};

/// A label in its rectangle. Wrapping and shrinking keep it inside: with `shrinkToFit` it takes the largest whole
/// size from `fontSize` down to `minSize` at which all of it fits.
///
/// Rich text, unless `richText` is off: `<color=lime>…</color>` (a name or `#rrggbb`, `#rrggbbaa`), `<b>…</b>`,
/// `<icon=gold>` for the sprite `ui/icons#gold`, and the words `(diamond)` for the diamond icon. Icons stand as high
/// as capitals. A line break is `\n` in the text.
class Text final : public Graphic {
public:
    std::string text;
    FontStyle font = FontStyle::Body;
    float fontSize = 28.f;  ///< In units: the height of the font's em.
    float minSize = 12.f;
    bool wrap = true;
    bool shrinkToFit = true;
    Align alignment = Align::Center;
    float lineSpacing = 1.f;  ///< Times the font's own line height.
    float outline = 0.f;      ///< Width of the outline, in units; 0 for none.
    Color outlineColor = kOutlineColor;
    bool richText = true;

    Text();
    ~Text() override;

    /// As last laid out: the size chosen, the number of lines, and the box around all lines (from the highest
    /// accent to the lowest descender) in the rectangle's units.
    float FittedSize() const;
    int LineCount() const;
    Box Bounds() const;
    /// Whether all of it fitted in the rectangle.
    bool Fits() const;

    void Paint(const UiBrush& brush) const override;

private:
    friend struct UiLayout;
    friend class TextInput;
    struct Laid;

    /// Lays it out again if anything that it depends on changed.
    void Arrange(Box area);

    std::unique_ptr<Laid> laid_;
    bool caret_ = false;
};

}  // namespace tv
