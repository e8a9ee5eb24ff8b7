#pragma once

#include <filesystem>
#include <vector>

#include "bake/raster.hpp"

namespace tv::bake {

/// Pages of the UI kit: small, so that the first screen shows quickly.
inline constexpr int kPageSize = 2048;
/// Pages of what moves on a battlefield, and of the scenery: large, so that a battle frame draws in few calls. The
/// two sizes are told apart only to keep the two families on pages of their own.
inline constexpr int kFieldPageSize = 4096;
inline constexpr int kSceneryPageSize = 4095;
/// Transparent pixels around each sprite, so that smoothing never reads a neighbour.
inline constexpr int kPadding = 1;

/// The side of the patch of opaque white on each page.
inline constexpr int kWhiteSize = 4;

struct Placement {
    int page = 0, x = 0, y = 0;  ///< The image's top left pixel, inside its padding.
};

/// Places the images on few pages, the same way for the same images in the same order. Images of one page size share
/// pages, and each size has pages of its own, in the order the sizes first appear. Images of one group stay on one
/// page unless the group is larger than a page, so that what is drawn together draws from one page; groups fill
/// pages in the order they first appear. `whites` gets each page's patch of white, at -1 where none fitted.
std::vector<Placement> Pack(const std::vector<const Image*>& images, const std::vector<int>& pageSizes,
                            const std::vector<int>& groups, std::vector<Placement>& whites);

/// Writes page `page` as straight-alpha RGBA, cut to what it holds.
void WritePage(const std::filesystem::path& file, int page, const std::vector<const Image*>& images,
               const std::vector<Placement>& placements, const Placement& white);

}  // namespace tv::bake
