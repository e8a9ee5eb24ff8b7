#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bake/geometry.hpp"
#include "bake/svg.hpp"

namespace tv::bake {

/// Left, top, right, bottom, in units of the drawing.
using Slice = std::array<double, 4>;

/// A group with `data-pivot`, placed in the drawing's user space.
struct Part {
    std::string id;
    Point pivot;
    int parent = -1;  ///< Into `Drawing::parts`.
    bool hidden = false;
    std::optional<Rect> box;
    std::optional<Slice> slice;
};

/// What the root and the parts of one SVG say. Lengths are in the SVG's user space, y down, unscaled.
struct Drawing {
    Rect viewBox;
    double scale = 1, density = 2;
    std::string rig;
    std::optional<Slice> slice;
    std::optional<Rect> portrait;
    std::vector<Part> parts;  ///< Back to front.
};

/// Reads the attributes of a resolved document. `file` names it in errors.
Drawing ReadDrawing(const SvgDocument& document, const std::string& file);

/// The document as the whole sprite shows it: without hidden parts.
SvgDocument WithoutHidden(const SvgDocument& document, const Drawing& drawing);
/// The document with the parts nested in `part` taken out, so that it draws alone.
SvgDocument Alone(const SvgDocument& document, const Part& part);

}  // namespace tv::bake
