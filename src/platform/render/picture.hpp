#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace tv {

/// Pixels that sprites are cut from: an atlas page, read from its file when first drawn, or a picture made at run
/// time. The display keeps its textures and drops them when the picture ends.
struct Picture {
    std::filesystem::path file;      ///< Of an atlas page; empty for a picture made at run time.
    int width = 0, height = 0;       ///< Of `rgba`.
    std::vector<std::uint8_t> rgba;  ///< Rows from the top, four bytes a pixel, not premultiplied.
    /// Raised whenever `rgba` changes after the picture was first drawn; the display then takes it again.
    std::uint32_t version = 0;
    /// A texel in the middle of a patch of opaque white, in pixels from the top left: plain colour drawn from it
    /// joins the call of the sprites around it.
    std::optional<Vec2> white;

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();
};

/// Reads sprites and sheets from `folder/sprites.json` from now on, the baked folder being the default. Sheets
/// handed out before stay valid.
void UseBakedPictures(const std::filesystem::path& folder);
/// The files of the baked atlas pages, in the manifest's order.
std::vector<std::filesystem::path> BakedPageFiles();

}  // namespace tv
