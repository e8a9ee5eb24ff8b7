/*
 * Turns encoded image bytes into a Picture of tightly packed RGBA pixels, and wraps a Picture in a
 * Sprite that shows all of it. SDL_image decodes, SDL converts to one format, and the pixels are
 * copied out so that no surface outlives the call. A failed decode gives null, which WholeSprite
 * answers with an empty sprite.
 */
#include "platform/render/picture_decode.hpp"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/picture.hpp"

namespace tv {

std::shared_ptr<Picture> DecodePicture(std::string_view bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return nullptr;
    // The 1 makes SDL_image close the stream, on failure too, so the early return has nothing to
    // release.
    SDL_Surface* read = IMG_Load_RW(source, 1);
    if (!read) return nullptr;
    std::shared_ptr<Picture> picture;
    if (read->w > 0 && read->h > 0 && read->w <= maxSide && read->h <= maxSide) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0)) {
            picture = std::make_shared<Picture>();
            picture->width = rgba->w;
            picture->height = rgba->h;
            picture->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4u);
            const auto row = static_cast<std::size_t>(rgba->w) * 4u;
            // SDL may pad its rows, so pitch can exceed `row`; copying row by row drops the
            // padding.
            for (int y = 0; y < rgba->h; ++y) {
                std::memcpy(
                    picture->rgba.data() + static_cast<std::size_t>(y) * row,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row);
            }
            SDL_FreeSurface(rgba);
        }
    }
    SDL_FreeSurface(read);
    return picture;
}

Sprite WholeSprite(std::shared_ptr<const Picture> picture, std::string path) {
    if (!picture) return {};
    auto data = std::make_shared<SpriteData>();
    data->path = std::move(path);
    const Vec2 size{static_cast<float>(picture->width), static_cast<float>(picture->height)};
    data->bounds = {Vec2{0.f}, size};
    data->area = {Vec2{0.f}, size};
    data->picture = std::move(picture);
    return Sprite(std::move(data));
}

}  // namespace tv
