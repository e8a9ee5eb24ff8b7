#pragma once

#include <memory>
#include <string_view>

#include "platform/render/sprite.hpp"

namespace tv {

struct Picture;

/// A PNG or JPEG read from memory into a picture made at run time; none when the bytes are neither, or when the
/// picture is wider or taller than `maxSide` pixels.
std::shared_ptr<Picture> DecodePicture(std::string_view bytes, int maxSide);

/// The whole of `picture` as one sprite, its pivot at the lower left corner, a pixel to a unit of art.
Sprite WholeSprite(std::shared_ptr<const Picture> picture, std::string path);

}  // namespace tv
