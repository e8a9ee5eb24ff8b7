/*
 * Reads numbers and transforms from SVG attribute text and does the matrix arithmetic behind them.
 * ParseTransform cuts a list of steps at the brackets, has ParseNumbers read the arguments of
 * each, and multiplies the steps into one Affine. Unreadable text gives nullopt, while empty text
 * gives an empty list or the identity.
 */
#include "bake/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

namespace tv::bake {

Affine Affine::operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

Rect Affine::Bound(const Rect& rect) const {
    // All four corners are mapped because a turn or a mirror can make any of them the outermost.
    // With a = -1, a rect at x 2 of width 3 comes to lie from -5 to -2.
    const Point corners[] = {(*this)({rect.x, rect.y}), (*this)({rect.x + rect.width, rect.y}),
                             (*this)({rect.x, rect.y + rect.height}),
                             (*this)({rect.x + rect.width, rect.y + rect.height})};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::optional<std::vector<double>> ParseNumbers(std::string_view text) {
    const std::string copy(text);  // strtod needs the terminating zero
    std::vector<double> numbers;
    const char* at = copy.c_str();
    while (true) {
        while (IsSeparator(*at)) ++at;
        if (*at == '\0') return numbers;
        char* end = nullptr;
        const double value = std::strtod(at, &end);
        // strtod also reads `inf` and `nan`, which are refused here, as is text on which it does
        // not advance. Numbers may touch: `10-5` gives 10 and -5.
        if (end == at || !std::isfinite(value)) return std::nullopt;
        numbers.push_back(value);
        at = end;
    }
}

std::optional<Affine> ParseTransform(std::string_view text) {
    Affine result;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && IsSeparator(text[at])) ++at;
        if (at == text.size()) return result;
        const std::size_t open = text.find('(', at), close = text.find(')', at);
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
        std::string_view name = text.substr(at, open - at);
        while (!name.empty() && IsSeparator(name.back())) name.remove_suffix(1);
        const auto args = ParseNumbers(text.substr(open + 1, close - open - 1));
        if (!args) return std::nullopt;
        const std::size_t n = args->size();
        const auto arg = [&](std::size_t i) { return (*args)[i]; };
        // Guarded because arg(0) would read past an empty list; `rotate()` gets this far and is
        // refused below.
        const double radians = n ? arg(0) * std::numbers::pi / 180 : 0;
        Affine step;
        if (name == "matrix" && n == 6) {
            step = {arg(0), arg(1), arg(2), arg(3), arg(4), arg(5)};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            step = {1, 0, 0, 1, arg(0), n == 2 ? arg(1) : 0};
        } else if (name == "scale" && (n == 1 || n == 2)) {
            step = {arg(0), 0, 0, n == 2 ? arg(1) : arg(0), 0, 0};
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double cos = std::cos(radians), sin = std::sin(radians);
            const Affine turn{cos, sin, -sin, cos, 0, 0};
            // Read from the right: the centre moves to the origin, the turn happens, the centre
            // moves back. `rotate(90 10 0)` takes (20, 0) to (10, 0), then (0, 10), then (10, 10).
            step = n == 1 ? turn : Affine{1, 0, 0, 1, arg(1), arg(2)} * turn * Affine{1, 0, 0, 1, -arg(1), -arg(2)};
        } else if (name == "skewX" && n == 1) {
            step = {1, 0, std::tan(radians), 1, 0, 0};
        } else if (name == "skewY" && n == 1) {
            step = {1, std::tan(radians), 0, 1, 0, 0};
        } else {
            return std::nullopt;
        }
        // The new step goes on the inner side, so the step written last acts first: `translate(10)
        // scale(2)` takes x 3 to 6 and then to 16.
        result = result * step;
        at = close + 1;
    }
}

}  // namespace tv::bake
