#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tv::bake {

/// Lengths in units of the drawing's user space, y down as SVG has it.
struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
};

/// The SVG matrix [a c e; b d f; 0 0 1].
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Point operator()(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// Applies `inner` first, then this.
    Affine operator*(const Affine& inner) const;
    /// The smallest upright rectangle around the mapped corners.
    Rect Bound(const Rect& rect) const;
};

/// Numbers split by spaces or commas; none if the text holds anything else.
std::optional<std::vector<double>> ParseNumbers(std::string_view text);

/// A `transform` attribute; none if it does not parse.
std::optional<Affine> ParseTransform(std::string_view text);

}  // namespace tv::bake
