#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bake/geometry.hpp"

namespace tv::bake {

/// Pixels as cairo keeps them: 32-bit native ARGB, premultiplied, rows without gaps.
struct Image {
    int width = 0, height = 0;
    /// The top left pixel's place on the drawing's pixel grid, whose pixel (0, 0) starts at the SVG origin.
    int left = 0, top = 0;
    std::vector<std::uint32_t> pixels;
};

/// What to rasterise of an SVG text: the element `id`, or the whole document if it is empty.
struct RasterJob {
    std::string svg;
    std::string id;
    Rect viewBox;
    double pixelsPerUnit = 2;
    /// The area in user space to keep whole; none trims the image to what it draws.
    std::optional<Rect> area;
};

/// The largest side that fits a page with its padding.
inline constexpr int kLargestSide = 2046;

/// Throws a BakeError (without the file's name) if the job draws nothing or does not fit a page.
Image Rasterise(const RasterJob& job);

}  // namespace tv::bake
