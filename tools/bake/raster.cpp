/*
 * Draws an SVG, or one element of it, into a pixel image through librsvg and cairo. Rasterise
 * parses the text, settles a pixel rectangle from the given area or from the measured ink, draws
 * into a surface of that size and copies the pixels out. Only measured images are trimmed; a given
 * area keeps its empty borders. An image carries its left and top in pixels from the user space
 * origin, which lets callers work back to drawing units.
 */
#include "bake/raster.hpp"

#include <cmath>
#include <cstring>
#include <memory>

#include <librsvg/rsvg.h>

#include "bake/error.hpp"

namespace tv::bake {

namespace {

// One deleter for all four library types, chosen by overload. unique_ptr does not call it for
// null.
struct Unref {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* context) const { cairo_destroy(context); }
    void operator()(GError* error) const { g_error_free(error); }
};

template <class T>
using Owned = std::unique_ptr<T, Unref>;

// Takes over the error. Its message is copied into the exception before unwinding frees it.
[[noreturn]] void FailWith(GError* error, const char* what) {
    const Owned<GError> owned(error);
    Fail("{}: {}", what, error ? error->message : "unknown error");
}

[[noreturn]] void TooLarge(int width, int height) {
    Fail("it is {} x {} pixels, and a page holds {} at most: lower data-density", width, height, kLargestSide);
}

/// Cuts the image to the pixels that are not wholly transparent.
Image Trim(Image image) {
    // The limits start inside out, so the first visible pixel sets all four; maxX still at -1
    // means that none was found.
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // In ARGB32 the alpha is the top byte of each 32-bit pixel, so faint smoothing pixels
            // count as visible.
            if (image.pixels[y * image.width + x] >> 24 == 0) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) Fail("it draws nothing");
    // The offset moves with the cut, so the picture stays in place: left 10 with two empty columns
    // becomes left 12.
    Image trimmed{maxX - minX + 1, maxY - minY + 1, image.left + minX, image.top + minY, {}};
    trimmed.pixels.resize(static_cast<std::size_t>(trimmed.width) * trimmed.height);
    for (int y = 0; y < trimmed.height; ++y) {
        std::memcpy(&trimmed.pixels[y * trimmed.width], &image.pixels[(minY + y) * image.width + minX],
                    sizeof(std::uint32_t) * trimmed.width);
    }
    return trimmed;
}

}  // namespace

Image Rasterise(const RasterJob& job) {
    // Shared by all the librsvg calls below. GLib wants it null at each call, which holds because
    // every failure throws.
    GError* error = nullptr;
    const Owned<RsvgHandle> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(job.svg.data()), job.svg.size(), &error));
    if (!handle) FailWith(error, "the rasteriser cannot read it");
    const std::string selector = job.id.empty() ? std::string() : "#" + job.id;
    // Null stands for the whole document. Otherwise this points into `selector`, which must live
    // as long as it is used.
    const char* layer = job.id.empty() ? nullptr : selector.c_str();

    const double ppu = job.pixelsPerUnit;
    int left, top, right, bottom;
    if (job.area) {
        // The edges are rounded, not the size, so areas that share an edge meet on the same pixel.
        // At 1 pixel a unit, x 0.4 with width 1.2 runs from 0 to 2.
        left = static_cast<int>(std::lround(job.area->x * ppu));
        top = static_cast<int>(std::lround(job.area->y * ppu));
        right = static_cast<int>(std::lround((job.area->x + job.area->width) * ppu));
        bottom = static_cast<int>(std::lround((job.area->y + job.area->height) * ppu));
    } else {
        // The viewport has the view box's own size, so the ink comes back in user units and is
        // scaled to pixels below.
        const RsvgRectangle viewport{job.viewBox.x, job.viewBox.y, job.viewBox.width, job.viewBox.height};
        RsvgRectangle ink, logical;
        if (!rsvg_handle_get_geometry_for_layer(handle.get(), layer, &viewport, &ink, &logical, &error))
            FailWith(error, "the rasteriser cannot measure it");
        if (ink.width <= 0 || ink.height <= 0) Fail("it draws nothing");
        // A pixel more on each side for the edges' smoothing.
        left = static_cast<int>(std::floor(ink.x * ppu)) - 1;
        top = static_cast<int>(std::floor(ink.y * ppu)) - 1;
        right = static_cast<int>(std::ceil((ink.x + ink.width) * ppu)) + 1;
        bottom = static_cast<int>(std::ceil((ink.y + ink.height) * ppu)) + 1;
    }
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) Fail("it is less than a pixel");
    const int margin = job.area ? 0 : 2;  // a trimmed image may lose its smoothing pixels
    if (width > kLargestSide + margin || height > kLargestSide + margin) TooLarge(width, height);

    const Owned<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        const Owned<cairo_t> context(cairo_create(surface.get()));
        // Shifts the drawing so that pixel (left, top) lands on the surface's corner. With the
        // view box at 0, ink from x 10 and 2 pixels a unit, left is 19 and the ink starts in
        // column 20 - 19 = 1.
        const RsvgRectangle viewport{job.viewBox.x * ppu - left, job.viewBox.y * ppu - top, job.viewBox.width * ppu,
                                     job.viewBox.height * ppu};
        const bool drawn = layer ? rsvg_handle_render_layer(handle.get(), context.get(), layer, &viewport, &error)
                                 : rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error);
        if (!drawn) FailWith(error, "the rasteriser cannot draw it");
    }
    // Finishes pending drawing before the surface's memory is read directly.
    cairo_surface_flush(surface.get());

    Image image{width, height, left, top, {}};
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) std::memcpy(&image.pixels[y * width], data + y * stride, 4 * width);
    if (job.area) return image;
    image = Trim(std::move(image));
    // The check before drawing allowed two pixels extra for the smoothing border, so the trimmed
    // size is held to the real limit here.
    if (image.width > kLargestSide || image.height > kLargestSide) TooLarge(image.width, image.height);
    return image;
}

}  // namespace tv::bake
