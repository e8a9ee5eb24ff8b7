#pragma once

#include <filesystem>

namespace tv::bake {

/// One SVG, whole, as a PNG `width` pixels wide, its height in the drawing's proportion: the pictures that the game
/// server hands out. Throws a BakeError naming the file.
void BakePicture(const std::filesystem::path& svg, const std::filesystem::path& png, int width);

}  // namespace tv::bake
