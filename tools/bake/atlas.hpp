#pragma once

#include <filesystem>
#include <vector>

#include "bake/raster.hpp"

namespace tv::bake {

inline constexpr int kPageSize = 2048;
/// Transparent pixels around each sprite, so that smoothing never reads a neighbour.
inline constexpr int kPadding = 1;

struct Placement {
    int page = 0, x = 0, y = 0;  ///< The image's top left pixel, inside its padding.
};

/// Places the images on as few pages as it can, the same way for the same images in the same order.
std::vector<Placement> Pack(const std::vector<const Image*>& images);

/// Writes page `page` as straight-alpha RGBA, cut to what it holds.
void WritePage(const std::filesystem::path& file, int page, const std::vector<const Image*>& images,
               const std::vector<Placement>& placements);

}  // namespace tv::bake
