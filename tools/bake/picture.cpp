/*
 * Draws one SVG at a requested pixel width and writes it as a PNG, by copying the rasterised
 * pixels into a cairo surface that cairo then encodes.
 */
#include "bake/picture.hpp"

#include <cmath>
#include <cstring>

#include <cairo.h>

#include "bake/drawing.hpp"
#include "bake/error.hpp"
#include "bake/raster.hpp"
#include "bake/svg.hpp"

namespace tv::bake {

void BakePicture(const std::filesystem::path& svg, const std::filesystem::path& png, int width) {
    const SvgDocument document = SvgDocument::Load(svg);
    const Drawing drawing = ReadDrawing(document, svg.string());
    Image image;
    try {
        // The view box is also the area, so empty borders are kept. A box of 200 x 100 at width
        // 500 gives 2.5 pixels a unit and a picture of 500 x 250.
        image = Rasterise({document.Text(), "", drawing.viewBox, width / drawing.viewBox.width, drawing.viewBox});
    } catch (const BakeError& error) {
        Fail("{}: {}", svg.string(), error.what());
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        // Row by row, because cairo's stride may be longer than 4 * width.
        std::memcpy(data + y * stride, &image.pixels[static_cast<std::size_t>(y) * image.width], 4 * image.width);
    }
    cairo_surface_mark_dirty(surface);
    std::filesystem::create_directories(png.parent_path());
    const cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) Fail("{}: cannot be written: {}", png.string(), cairo_status_to_string(status));
}

}  // namespace tv::bake
