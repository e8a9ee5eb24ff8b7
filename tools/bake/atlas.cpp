/*
 * Shares images out over square pages and writes a page as a PNG. For one page size at a time,
 * groups of rectangles wait in a list, and each turn of the loop moves as many as fit onto a new
 * page until the list is empty. Rectangles carry their padding while they are packed and
 * placements have it taken off, so pixels are later copied straight to the stored position.
 * Placements match images by index, so writing needs the same image list, in the same order, as
 * packing.
 */
#include "bake/atlas.hpp"

#include <algorithm>
#include <cstring>

#include <cairo.h>
#include <stb/stb_rect_pack.h>

#include "bake/error.hpp"

namespace tv::bake {

namespace {

/// Packs `rects` onto one page of `size`, as many as fit; reports whether all did.
bool PackPage(int size, std::vector<stbrp_rect>& rects) {
    // With as many nodes as the page is wide, the packer neither rounds widths up nor runs out of
    // nodes.
    std::vector<stbrp_node> nodes(size);
    stbrp_context context;
    stbrp_init_target(&context, size, size, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    return stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) == 1;
}

}  // namespace

std::vector<Placement> Pack(const std::vector<const Image*>& images, const std::vector<int>& pageSizes,
                            const std::vector<int>& groups, std::vector<Placement>& whites) {
    whites.clear();
    std::vector<Placement> placements(images.size());
    std::vector<int> sizes;
    for (const int size : pageSizes) {
        if (std::ranges::find(sizes, size) == sizes.end()) sizes.push_back(size);
    }
    int page = 0;
    for (const int size : sizes) {
        // The groups of this size in the order they first appear, each a list of its images' rectangles.
        std::vector<std::vector<stbrp_rect>> waiting;
        std::vector<int> ids;
        for (std::size_t i = 0; i < images.size(); ++i) {
            if (pageSizes[i] != size) continue;
            // Groups are told apart within one size: the same group number under two page sizes
            // makes two groups.
            const auto index = static_cast<std::size_t>(std::ranges::find(ids, groups[i]) - ids.begin());
            if (index == ids.size()) {
                ids.push_back(groups[i]);
                waiting.emplace_back();
            }
            // The id is the image's index, which leads back to its placement. An image of 30 by 20
            // pixels asks for 32 by 22.
            waiting[index].push_back(
                {static_cast<int>(i), images[i]->width + 2 * kPadding, images[i]->height + 2 * kPadding, 0, 0, 0});
        }
        const auto gather = [&](const std::vector<std::size_t>& chosen) {
            // Every page holds a patch of white, for plain colour drawn in the same call as its sprites.
            std::vector<stbrp_rect> rects{{-1, kWhiteSize + 2 * kPadding, kWhiteSize + 2 * kPadding, 0, 0, 0}};
            for (const std::size_t g : chosen) rects.insert(rects.end(), waiting[g].begin(), waiting[g].end());
            return rects;
        };
        const auto first = [](std::size_t count) {
            std::vector<std::size_t> chosen(count);
            for (std::size_t g = 0; g < count; ++g) chosen[g] = g;
            return chosen;
        };
        // The page number runs on from one size to the next, so it is unique over the whole result
        // and also indexes `whites`.
        for (; !waiting.empty(); ++page) {
            // The most whole groups, from the front, that fit one page together.
            std::size_t fits = 0;
            // A binary search over the count. With 5 groups it tries 3; if they fit it tries 4,
            // and if those don't, it ends with 3. `low` starts at 1, so `middle - 1` cannot wrap
            // below zero.
            for (std::size_t low = 1, high = waiting.size(); low <= high;) {
                const std::size_t middle = (low + high) / 2;
                std::vector<stbrp_rect> trial = gather(first(middle));
                if (PackPage(size, trial)) {
                    fits = middle;
                    low = middle + 1;
                } else {
                    high = middle - 1;
                }
            }
            // A group larger than a page is split, as much of it on each page as fits. Otherwise later groups fill
            // what room is left, a few tries deep.
            std::vector<std::size_t> chosen = first(std::max<std::size_t>(fits, 1));
            constexpr std::size_t kFillTries = 48;
            // The group at index `fits` is passed over, as the search has just found it one too
            // many. With 3 groups fitting, the tries run from index 4 to at most 51.
            for (std::size_t g = fits + 1; fits > 0 && g < waiting.size() && g <= fits + kFillTries; ++g) {
                chosen.push_back(g);
                std::vector<stbrp_rect> trial = gather(chosen);
                if (!PackPage(size, trial)) chosen.pop_back();
            }
            std::vector<stbrp_rect> rects = gather(chosen);
            // The result is not needed: `was_packed` tells which rectangles of a split group have
            // to wait.
            PackPage(size, rects);
            std::vector<stbrp_rect> left;
            for (const stbrp_rect& rect : rects) {
                if (rect.id < 0) {
                    if (rect.was_packed) whites.push_back({page, rect.x + kPadding, rect.y + kPadding});
                    if (!rect.was_packed) whites.push_back({page, -1, -1});
                } else if (rect.was_packed) {
                    placements[rect.id] = {page, rect.x + kPadding, rect.y + kPadding};
                } else {
                    left.push_back(rect);
                }
            }
            // The white patch counts in `rects`, so this holds when no sprite was placed: one
            // sprite left of two rectangles gives 2 >= 2. Without it the loop would make pages
            // forever.
            if (left.size() + 1 >= rects.size()) Fail("a sprite is larger than a page");
            // `chosen` ascends, so erasing from the back keeps the remaining indices valid.
            for (auto g = chosen.rbegin(); g != chosen.rend(); ++g) {
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(*g));
            }
            // The rest of a split group goes to the front, to continue on the next page.
            if (!left.empty()) waiting.insert(waiting.begin(), std::move(left));
        }
    }
    return placements;
}

void WritePage(const std::filesystem::path& file, int page, const std::vector<const Image*>& images,
               const std::vector<Placement>& placements, const Placement& white) {
    int width = 1, height = 1;
    if (white.x >= 0) width = white.x + kWhiteSize + kPadding, height = white.y + kWhiteSize + kPadding;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (placements[i].page != page) continue;
        width = std::max(width, placements[i].x + images[i]->width + kPadding);
        height = std::max(height, placements[i].y + images[i]->height + kPadding);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::memset(data, 0, static_cast<std::size_t>(stride) * height);
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (placements[i].page != page) continue;
        const Image& image = *images[i];
        for (int y = 0; y < image.height; ++y) {
            // Rows are found by the stride, which cairo may make wider than the pixels need.
            std::memcpy(data + (placements[i].y + y) * stride + 4 * placements[i].x, &image.pixels[y * image.width],
                        4 * image.width);
        }
    }
    if (white.x >= 0) {
        for (int y = 0; y < kWhiteSize; ++y) {
            std::memset(data + (white.y + y) * stride + 4 * white.x, 0xff, 4 * kWhiteSize);
        }
    }
    cairo_surface_mark_dirty(surface);
    // Cairo writes straight alpha: it divides out the premultiplication.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    // Freed before the check, because `Fail` throws.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        Fail("{}: cannot be written: {}", file.string(), cairo_status_to_string(status));
}

}  // namespace tv::bake
