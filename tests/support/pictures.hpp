/*
 * Draws striped test images with SDL and returns them as PNG bytes in memory, so that tests need
 * no image files.
 */
#pragma once

#include <cstdint>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace tv {

/// A PNG of `width` x `height` pixels in bands of `first` and `second` colour (0xRRGGBB), `bands` of them across.
inline std::string Png(int width, int height, std::uint32_t first = 0xc83c3c, std::uint32_t second = 0xc83c3c,
                       int bands = 1) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int band = 0; band < bands; ++band) {
        const std::uint32_t colour = band % 2 ? second : first;
        // Taking the difference of two rounded edges leaves no gap: 10 rows in 3 bands start at 0,
        // 3 and 6 and are 3, 3 and 4 high.
        const SDL_Rect area{0, band * height / bands, width, (band + 1) * height / bands - band * height / bands};
        SDL_FillRect(surface, &area,
                     SDL_MapRGBA(surface->format, colour >> 16 & 0xff, colour >> 8 & 0xff, colour & 0xff, 255));
    }
    // The memory stream cannot grow, so the buffer starts at the raw pixel size plus headroom and
    // is cut to the written length.
    std::string bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u + 4096u, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open, as its position is read next.
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

inline std::string Png(int side) {
    return Png(side, side);
}

}  // namespace tv
