#pragma once

#include <filesystem>

namespace tv::bake {

/// Bakes every SVG below `art` (but those whose names begin with `_`) into atlas pages and `sprites.json` in `out`.
/// Throws a BakeError listing every broken file; then nothing is written.
void BakePictures(const std::filesystem::path& art, const std::filesystem::path& out);

}  // namespace tv::bake
