/*
 * Turns a string into placed glyphs and icons. `Parser` reads the tags and measures each character
 * or icon as an `Atom` at a font size of 1, so one parse serves every size tried. `Layout` breaks
 * the atoms into lines for a size, looks for a smaller size if the text does not fit and may
 * shrink, and then places the lines. Measures per em become units when multiplied by the size. The
 * parser also fills the result's list of colours, to which glyphs refer by index.
 */
#include "platform/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/core/log.hpp"
#include "platform/ui/utf8.hpp"

namespace tv {
namespace {

/// An inline icon's height and the depth of its bottom below the baseline, per em.
constexpr float kIconHeight = 1.15f;
constexpr float kIconBottom = -0.22f;
/// Lets a measurement that lands on the edge count as fitting.
constexpr float kSlack = 0.01f;

/// One thing on a line, measured at a font size of 1.
struct Atom {
    enum class Kind { Glyph, Space, Icon, Break } kind = Kind::Glyph;
    // Null for icons and breaks. Laid glyphs take this pointer over, so a face has to outlive the
    // layouts that use it.
    const fonts::Face* face = nullptr;
    char32_t code = 0;
    // Index into `TextLayout::colors`, or -1 for the label's own colour.
    int color = -1;
    Sprite icon;
    float advance = 0.f;
    float kern = 0.f;  ///< Added when it follows the atom before it on a line.
    // Measured upwards from the baseline, so what hangs below it has a negative `bottom`.
    float top = 0.f, bottom = 0.f;
};

/// Atoms `[begin, end)` of one line, `width` per em without spaces at its end.
struct Line {
    std::size_t begin = 0, end = 0;
    float width = 0.f;
};

// Characters before and after which a line may break without a space.
bool IsIdeograph(const Atom& atom) {
    return atom.kind == Atom::Kind::Glyph && atom.code >= 0x2e80 && atom.code < 0xfb00;
}

Sprite IconSprite(std::string_view name) {
    const std::string path = "ui/icons#" + std::string(name);
    Sprite sprite = Sprite::Load(path);
    if (!sprite) {
        // Kept between calls, so that a missing icon is reported once and not at every new layout
        // of the text.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(path).second) Log::Fault("text names the icon '" + path + "', which does not exist");
    }
    return sprite;
}

class Parser {
public:
    Parser(const TextRequest& request, TextLayout& out) : request_(request), out_(out) {}

    std::vector<Atom> Run() {
        const std::string_view text = request_.text;
        for (std::size_t at = 0; at < text.size();) {
            // A tag that is refused falls through, and its bracket is read as an ordinary
            // character; `at` moves only when a tag is accepted.
            if (request_.rich && text[at] == '<' && Tag(text, at)) continue;
            if (request_.rich && text.substr(at).starts_with("(diamond)")) {
                Icon(IconSprite("diamond"));
                at += std::string_view("(diamond)").size();
                continue;
            }
            Character(utf8::Next(text, at));
        }
        return std::move(atoms_);
    }

private:
    /// Reads a tag at `at`; false leaves it to be shown as it is written.
    bool Tag(std::string_view text, std::size_t& at) {
        const std::size_t close = text.find('>', at);
        if (close == std::string_view::npos) return false;
        const std::string_view tag = text.substr(at + 1, close - at - 1);
        if (tag.starts_with("color=")) {
            const auto color = ParseColorName(tag.substr(6));
            if (!color) return false;
            // Colours are only added, since glyphs hold their indices; `colors_` is the stack of
            // open tags. A lime word inside a red sentence gives the indices 0, 1 and 0 again.
            out_.colors.push_back(*color);
            colors_.push_back(int(out_.colors.size()) - 1);
        } else if (tag == "/color") {
            // A closing tag with nothing open is dropped without being shown.
            if (!colors_.empty()) colors_.pop_back();
        } else if (tag == "b") {
            // Counted, so that nested bold lasts until the outermost tag closes.
            ++bold_;
        } else if (tag == "/b") {
            // Stops at 0, or a stray closing tag would cancel the next opening one.
            bold_ = std::max(0, bold_ - 1);
        } else if (tag.starts_with("icon=")) {
            Icon(IconSprite(tag.substr(5)));
        } else {
            return false;
        }
        at = close + 1;
        return true;
    }

    void Icon(Sprite sprite) {
        Atom atom{.kind = Atom::Kind::Icon, .icon = sprite};
        // A missing sprite, or one without height, takes the room of a square icon.
        const Vec2 size = sprite ? sprite->bounds.Size() : Vec2{1.f};
        // Keeps the sprite's proportions at the fixed height: a sprite of 20 x 10 is 2 x 1.15 =
        // 2.3 em wide.
        atom.advance = kIconHeight * (size.y > 0.f ? size.x / size.y : 1.f);
        atom.bottom = kIconBottom;
        atom.top = kIconBottom + kIconHeight;
        atoms_.push_back(atom);
    }

    void Character(char32_t code) {
        if (code == U'\n') {
            atoms_.push_back({.kind = Atom::Kind::Break});
            return;
        }
        // Dropped, so that a carriage return with a line feed makes one break.
        if (code == U'\r') return;
        // Bold changes only the body font; the other styles keep their face.
        const FontStyle style = bold_ > 0 && request_.font == FontStyle::Body ? FontStyle::Bold : request_.font;
        const fonts::Face& face = fonts::Resolve(fonts::FaceOf(style), code);
        const fonts::GlyphMetrics& metrics = fonts::Metrics(face, code);
        Atom atom{.kind = code == U' ' || code == U'\t' ? Atom::Kind::Space : Atom::Kind::Glyph,
                  .face = &face,
                  .code = code,
                  .color = colors_.empty() ? -1 : colors_.back(),
                  .advance = metrics.advance,
                  .top = metrics.top,
                  .bottom = metrics.bottom};
        // Kerning belongs to pairs within one face, so a change of face, an icon or a break before
        // the character leaves it at 0.
        if (!atoms_.empty() && atoms_.back().face == &face) atom.kern = fonts::Kerning(face, atoms_.back().code, code);
        atoms_.push_back(atom);
    }

    const TextRequest& request_;
    TextLayout& out_;
    std::vector<Atom> atoms_;
    std::vector<int> colors_;
    int bold_ = 0;
};

float Width(const std::vector<Atom>& atoms, std::size_t begin, std::size_t end) {
    while (end > begin && atoms[end - 1].kind == Atom::Kind::Space) --end;
    float width = 0.f;
    // The first atom's kerning refers to an atom that is not on this line, so it is left out.
    for (std::size_t i = begin; i < end; ++i) width += atoms[i].advance + (i > begin ? atoms[i].kern : 0.f);
    return width;
}

/// Greedy breaking at spaces and around ideographs; a word longer than a line is broken where it reaches the edge.
std::vector<Line> BreakLines(const std::vector<Atom>& atoms, float maxWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    // Gives at least one line, even for no atoms, which `MeasureAt` relies on. The overflow test
    // needs an atom already on the line, so every line that wraps takes at least one, and the loop
    // ends even when the width is zero or negative.
    while (true) {
        float x = 0.f;
        std::size_t end = begin, next = atoms.size();
        bool forced = false, wrapped = false;
        std::optional<std::pair<std::size_t, std::size_t>> chance;  // where this line could end and the next begin
        for (; end < atoms.size(); ++end) {
            const Atom& atom = atoms[end];
            if (atom.kind == Atom::Kind::Break) {
                forced = true;
                next = end + 1;
                break;
            }
            // Noted before the overflow test, so that an ideograph that is itself too wide for the
            // rest of the line can start the next one.
            if (end > begin && (IsIdeograph(atom) || IsIdeograph(atoms[end - 1]))) chance = {end, end};
            const float advance = atom.advance + (end > begin ? atom.kern : 0.f);
            // Spaces may run over the edge, since they are not counted at the end of a line.
            if (atom.kind != Atom::Kind::Space && end > begin && x + advance > maxWidth) {
                // Goes back to the last chance, or breaks the word here if there was none. With
                // advances of 1 and a width of 4, "ab cd" overflows at the d; the chance at the
                // space ends the line after "ab" and starts the next at the c.
                std::tie(end, next) = chance.value_or(std::pair{end, end});
                while (next < atoms.size() && atoms[next].kind == Atom::Kind::Space) ++next;
                wrapped = true;
                break;
            }
            // A space at the start of a line is no chance, as breaking there would leave an empty
            // line.
            if (atom.kind == Atom::Kind::Space && end > begin) chance = {end, end + 1};
            x += advance;
        }
        lines.push_back({begin, end, Width(atoms, begin, end)});
        // After a forced break there is another round even at the end of the atoms, so a text that
        // ends in a line break gets an empty last line.
        if (!forced && (!wrapped || next >= atoms.size())) return lines;
        begin = next;
    }
}

/// Lines at one size, and the room that they take per em.
struct Measure {
    std::vector<Line> lines;
    float width = 0.f, top = 0.f, bottom = 0.f, height = 0.f;
};

class Layout {
public:
    Layout(const TextRequest& request, const Box& area, TextLayout& out)
        : request_(request), area_(area), out_(out), face_(fonts::FaceOf(request.font)) {
        // Parsed once here and not for each size, as every run of the parser appends its colours
        // to the result.
        atoms_ = Parser(request, out).Run();
        lineHeight_ = fonts::LineHeight(face_) * request.lineSpacing;
    }

    void Run() {
        float size = request_.size > 0.f ? request_.size : 0.f;
        Measure measure = MeasureAt(size);
        bool fits = Fits(measure, size);
        if (!fits && request_.shrink) {
            // The largest whole size that fits; the smallest allowed if none does.
            const int largest = ToInt(std::floor(size - kSlack)),
                      smallest = ToInt(std::ceil(std::max(request_.minSize, 1.f)));
            // Bisection, on the footing that text that fits at one size also fits at smaller ones.
            // From 28 down to 12 it searches 12 to 27, 28 having failed already: it tries 19
            // first, then 23 if that fits or 15 if not.
            int low = smallest, high = largest, best = -1;
            while (low <= high) {
                const int middle = low + (high - low) / 2;
                if (Fits(MeasureAt(float(middle)), float(middle))) {
                    best = middle;
                    low = middle + 1;
                } else {
                    high = middle - 1;
                }
            }
            // The smaller of the two, so that shrinking never enlarges: a size of 10 with a
            // minimum of 12 stays 10.
            size = best >= 0 ? float(best) : std::min(request_.minSize, size);
            measure = MeasureAt(size);
            fits = Fits(measure, size);
        }
        Place(measure, size);
        out_.fits = fits;
    }

private:
    Measure MeasureAt(float size) const {
        Measure measure;
        // The width per em, less the outline on both sides: 200 units with an outline of 2 at size
        // 28 leave 196 / 28 = 7. The lower limit keeps a size of 0 from dividing by zero.
        const float room = (area_.Size().x - 2.f * request_.outline) / std::max(size, 1e-3f);
        measure.lines = BreakLines(atoms_, request_.wrap ? room + kSlack : std::numeric_limits<float>::infinity());
        for (const Line& line : measure.lines) measure.width = std::max(measure.width, line.width);
        // Starts from the font's own ascent and descent, so that the baseline does not shift with
        // the letters typed. Only a higher atom on the first line or a deeper one on the last adds
        // to the block; lines between are spaced by the line height.
        measure.top = fonts::Ascent(face_);
        measure.bottom = fonts::Descent(face_);
        const Line &first = measure.lines.front(), &last = measure.lines.back();
        for (std::size_t i = first.begin; i < first.end; ++i) measure.top = std::max(measure.top, atoms_[i].top);
        for (std::size_t i = last.begin; i < last.end; ++i)
            measure.bottom = std::max(measure.bottom, -atoms_[i].bottom);
        measure.height = measure.top + float(measure.lines.size() - 1) * lineHeight_ + measure.bottom;
        return measure;
    }

    bool Fits(const Measure& measure, float size) const {
        const Vec2 room = area_.Size() - 2.f * request_.outline + kSlack;
        return measure.width * size <= room.x && measure.height * size <= room.y;
    }

    void Place(const Measure& measure, float size) {
        const Vec2 align = AlignPoint(request_.align);
        const float outline = request_.outline;
        const float blockHeight = measure.height * size + 2.f * outline;
        // The top edge of the block. In an area from 0 to 100, a block 40 high has its top at 100,
        // 70 or 40 for top, centre and bottom alignment.
        const float top = Mix(area_.min.y + blockHeight, area_.max.y, align.y);
        out_.size = size;
        out_.lines = int(measure.lines.size());
        // The sides start inverted, so that the first line sets both.
        out_.bounds = {{std::numeric_limits<float>::max(), top - blockHeight},
                       {std::numeric_limits<float>::lowest(), top}};

        float baseline = top - outline - measure.top * size;
        for (const Line& line : measure.lines) {
            const float width = line.width * size;
            // Each line is aligned by its own width, which leaves out spaces at its end.
            float x = Mix(area_.min.x + outline, area_.max.x - outline - width, align.x);
            out_.bounds.min.x = std::min(out_.bounds.min.x, x - outline);
            out_.bounds.max.x = std::max(out_.bounds.max.x, x + width + outline);
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const Atom& atom = atoms_[i];
                if (i > line.begin) x += atom.kern * size;
                if (atom.kind == Atom::Kind::Glyph) {
                    out_.glyphs.push_back({atom.face, atom.code, {x, baseline}, atom.color});
                } else if (atom.kind == Atom::Kind::Icon) {
                    out_.icons.push_back(
                        {atom.icon,
                         {{x, baseline + atom.bottom * size}, {x + atom.advance * size, baseline + atom.top * size}}});
                }
                x += atom.advance * size;
            }
            // Every line overwrites it, so the end of the last line remains. `x` has passed over
            // trailing spaces too, so a space typed at the end moves the caret.
            out_.caret = {x, baseline + kIconBottom * size};
            baseline -= lineHeight_ * size;
        }
        // Reaches from the depth of an icon's bottom up to the font's ascent.
        out_.caretHeight = (fonts::Ascent(face_) - kIconBottom) * size;
    }

    const TextRequest& request_;
    Box area_;
    TextLayout& out_;
    const fonts::Face& face_;
    std::vector<Atom> atoms_;
    float lineHeight_ = 1.2f;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

TextLayout LayOutText(const TextRequest& request, const Box& area) {
    TextLayout layout;
    Layout(request, area, layout).Run();
    return layout;
}

std::optional<Color> ParseColorName(std::string_view name) {
    // The name may stand in double quotes.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    if (name.starts_with('#') && (name.size() == 7 || name.size() == 9)) {
        float channels[4] = {1.f, 1.f, 1.f, 1.f};
        // Takes two digits a round, at `i + 1` and `i + 2`: #ffa500 gives 255, 165 and 0, thus 1,
        // 0.647 and 0. Only the nine-character form has a fourth round, so otherwise alpha stays
        // 1.
        for (std::size_t i = 0; i + 1 < name.size(); i += 2) {
            const int high = HexDigit(name[i + 1]), low = HexDigit(name[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            channels[i / 2] = float(high * 16 + low) / 255.f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    static const std::pair<std::string_view, std::string_view> kNames[] = {
        {"black", "#000000"}, {"white", "#ffffff"},   {"red", "#ff0000"},    {"lime", "#00ff00"},
        {"green", "#008000"}, {"blue", "#0000ff"},    {"yellow", "#ffff00"}, {"cyan", "#00ffff"},
        {"aqua", "#00ffff"},  {"magenta", "#ff00ff"}, {"orange", "#ffa500"}, {"grey", "#808080"},
        {"gray", "#808080"},  {"silver", "#c0c0c0"},  {"purple", "#800080"}, {"brown", "#a52a2a"},
        {"navy", "#000080"},  {"maroon", "#800000"},  {"olive", "#808000"},  {"teal", "#008080"},
    };
    for (const auto& [known, hex] : kNames) {
        // Names match exactly, in lower case. The nested call goes one level deep, as every
        // entry's value is in the hex form handled above.
        if (name == known) return ParseColorName(hex);
    }
    return std::nullopt;
}

}  // namespace tv
