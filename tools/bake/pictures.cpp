/*
 * Turns a folder of SVGs into atlas pages and one manifest. Each file is first described as a list
 * of sprite jobs, then the jobs of all files are rasterised, packed on pages and written, with the
 * manifest last. Files and sprites are worked on in parallel, and each thread writes only to its
 * own element, so no locks are needed. Errors in drawings are gathered and thrown together before
 * the output folder is touched. From the packing on, images, page sizes, groups and placements
 * share the index of the sprite list.
 */
#include "bake/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/ranges.h>
#include <libxml/parser.h>
#include <nlohmann/json.hpp>

#include "bake/atlas.hpp"
#include "bake/drawing.hpp"
#include "bake/error.hpp"
#include "bake/parallel.hpp"
#include "bake/raster.hpp"

namespace tv::bake {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

/// Pixels on a side of a portrait.
constexpr int kPortraitSide = 256;

/// One sprite to bake, and what the manifest says of it.
struct SpriteJob {
    std::string name;  ///< `units/knight#head`
    std::string id;    ///< The element, for errors; empty for the whole file.
    RasterJob raster;
    // The point that the manifest's bounds are measured from; the origin for the whole drawing.
    Point pivot;  ///< In user space.
    double scale = 1;
    std::optional<Slice> slice;
    Image image;
    // Set on the thread that rasterises and gathered after all of them are done; empty means
    // success.
    std::string error;
};

/// One SVG file and the sprites it makes.
struct FileJob {
    fs::path file;
    std::string name;  ///< `units/knight`
    Drawing drawing;
    std::vector<SpriteJob> sprites;
    std::string error;
};

// Fills in the drawing and lists its sprites: the whole first, then the portrait if there is one,
// then the parts back to front. Hidden parts are left out of the whole and the portrait but still
// get sprites of their own.
void Describe(FileJob& job) {
    const std::string file = job.file.string();
    const SvgDocument document = SvgDocument::Load(job.file);
    job.drawing = ReadDrawing(document, file);
    const Drawing& drawing = job.drawing;
    // Density counts pixels per scaled unit, so the scale comes in as well: density 4 at scale 0.5
    // gives 2 pixels for each unit of the drawing.
    const double pixelsPerUnit = drawing.density * drawing.scale;
    const std::string whole = WithoutHidden(document, drawing).Text();
    job.sprites.push_back(
        {job.name, "", {whole, "", drawing.viewBox, pixelsPerUnit, drawing.viewBox}, {}, drawing.scale, drawing.slice});
    if (const auto& square = drawing.portrait) {
        // The middle of the square serves as pivot, so the portrait's bounds lie evenly around
        // zero. A square 64 units wide is drawn at 256 / 64 = 4 pixels a unit, whatever the
        // drawing's density.
        const Point centre{square->x + square->width / 2, square->y + square->height / 2};
        job.sprites.push_back({job.name + "#portrait",
                               "",
                               {whole, "", drawing.viewBox, kPortraitSide / square->width, *square},
                               centre,
                               drawing.scale,
                               std::nullopt});
    }
    for (const Part& part : drawing.parts) {
        // A part without a box passes an empty area, which makes Rasterise measure its ink and
        // trim it; a part with one keeps exactly that box.
        job.sprites.push_back({job.name + "#" + part.id,
                               part.id,
                               {Alone(document, part).Text(), part.id, drawing.viewBox, pixelsPerUnit, part.box},
                               part.pivot,
                               drawing.scale,
                               part.slice});
    }
}

std::vector<FileJob> FindFiles(const fs::path& art) {
    std::vector<FileJob> jobs;
    if (!fs::is_directory(art)) Fail("{}: there is no such folder", art.string());
    for (const auto& entry : fs::recursive_directory_iterator(art)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || file.extension() != ".svg" || file.filename().string().starts_with('_'))
            continue;
        // `units/knight.svg` below the art folder becomes `units/knight`. The generic form has
        // forward slashes on every platform, and BakePictures looks for one to find the folder.
        jobs.push_back({file, fs::relative(file, art).replace_extension().generic_string(), {}, {}, {}});
    }
    // The directory iterator promises no order. Sorting fixes the order of the sprites, and with
    // it the input of the packer and the lines of the manifest.
    std::sort(jobs.begin(), jobs.end(), [](const FileJob& a, const FileJob& b) { return a.name < b.name; });
    return jobs;
}

/// To a ten-thousandth, so that the manifest reads plainly.
double Tidy(double value) {
    const double tidy = std::round(value * 10000) / 10000;
    // Small negative values round to -0, which compares equal to zero and is replaced here, so
    // that the manifest does not show `-0.0`.
    return tidy == 0 ? 0.0 : tidy;
}

Json Numbers(std::initializer_list<double> values) {
    Json list = Json::array();
    for (double value : values) list.push_back(Tidy(value));
    return list;
}

// Bounds are left, bottom, right, top around the pivot, scaled and with y up, so the y differences
// are taken the other way round. At 2 pixels a unit, an image at left 20, top 0 of 40 x 80 pixels
// covers x 10 to 30 and y 0 to 40; with pivot (20, 40) and scale 0.5 the bounds are -5, 0, 5, 20.
Json SpriteEntry(const SpriteJob& sprite, const Placement& placement) {
    const Image& image = sprite.image;
    const double ppu = sprite.raster.pixelsPerUnit, scale = sprite.scale;
    const double left = image.left / ppu, right = (image.left + image.width) / ppu;
    const double top = image.top / ppu, bottom = (image.top + image.height) / ppu;
    Json entry = {{"atlas", placement.page},
                  {"rect", {placement.x, placement.y, image.width, image.height}},
                  {"bounds", Numbers({(left - sprite.pivot.x) * scale, (sprite.pivot.y - bottom) * scale,
                                      (right - sprite.pivot.x) * scale, (sprite.pivot.y - top) * scale})}};
    if (const auto& s = sprite.slice)
        entry["slice"] = Numbers({s->at(0) * scale, s->at(1) * scale, s->at(2) * scale, s->at(3) * scale});
    return entry;
}

// Keeps the order of Drawing::parts, because `parent` is an index into it. Pivots are scaled and
// turned to y up: (10, 40) at scale 0.5 becomes (5, -20).
Json SheetParts(const FileJob& file) {
    const double scale = file.drawing.scale;
    Json parts = Json::array();
    for (const Part& part : file.drawing.parts) {
        parts.push_back({{"name", part.id},
                         {"sprite", file.name + "#" + part.id},
                         {"pivot", Numbers({part.pivot.x * scale, -part.pivot.y * scale})},
                         {"parent", part.parent},
                         {"hidden", part.hidden}});
    }
    return parts;
}

void WriteText(const fs::path& file, const std::string& text) {
    // The text goes to a neighbour such as `sprites.json.new` and is then renamed over the target,
    // so a failed write leaves the old file as it was. The inner block closes the stream before
    // the rename.
    const fs::path temporary = fs::path(file) += ".new";
    {
        std::ofstream stream(temporary, std::ios::binary);
        stream << text;
        if (!stream.flush()) Fail("{}: cannot be written", temporary.string());
    }
    fs::rename(temporary, file);
}

}  // namespace

void BakePictures(const fs::path& art, const fs::path& out) {
    xmlInitParser();  // once, before the threads parse
    std::vector<FileJob> files = FindFiles(art);
    // An exception that leaves a job would end the program, so a file's error is stored with it
    // and the other files go on.
    ParallelFor(files.size(), [&](std::size_t i) {
        try {
            Describe(files[i]);
        } catch (const BakeError& error) {
            files[i].error = error.what();
        }
    });
    // These pointers reach into the vectors inside `files`, so neither `files` nor any sprite list
    // may grow or move from here on.
    std::vector<SpriteJob*> sprites;
    std::vector<std::string> errors;
    for (FileJob& file : files) {
        if (!file.error.empty()) errors.push_back(file.error);
        for (SpriteJob& sprite : file.sprites) sprites.push_back(&sprite);
    }
    ParallelFor(sprites.size(), [&](std::size_t i) {
        SpriteJob& sprite = *sprites[i];
        try {
            sprite.image = Rasterise(sprite.raster);
        } catch (const BakeError& error) {
            sprite.error = error.what();
        }
        // Each sprite holds its own copy of the document text, which is not needed once it is
        // drawn. The rest of the raster job stays, since SpriteEntry still reads pixelsPerUnit.
        sprite.raster.svg.clear();
    });
    for (const FileJob& file : files) {
        for (const SpriteJob& sprite : file.sprites) {
            if (sprite.error.empty()) continue;
            errors.push_back(sprite.id.empty()
                                 ? fmt::format("{}: {}", file.file.string(), sprite.error)
                                 : fmt::format("{}: #{}: {}", file.file.string(), sprite.id, sprite.error));
        }
    }
    if (!errors.empty()) Fail("{}", fmt::join(errors, "\n"));

    // Three families of pages: the UI kit, which the first screen needs; the scenery behind battles and the world
    // map; and everything that moves on a battlefield with its HUD, so that a battle frame draws from few pages.
    std::vector<const Image*> images;
    std::vector<int> pageSizes, groups;
    std::vector<Placement> whites;
    std::map<std::string, int> groupOfFile;
    for (const SpriteJob* sprite : sprites) {
        images.push_back(&sprite->image);
        // The parts of a drawing are drawn one after another: they keep to one page.
        const std::string file = sprite->name.substr(0, sprite->name.find('#'));
        // A file seen for the first time gets the next free number, later sprites of that file
        // find it again: `units/a`, `units/a#head`, `units/b` give 0, 0, 1.
        groups.push_back(groupOfFile.try_emplace(file, static_cast<int>(groupOfFile.size())).first->second);
        // `ui/button#left` gives `ui`. A file directly in the art folder has no slash, so its full
        // name is compared instead.
        const std::string folder = sprite->name.substr(0, sprite->name.find('/'));
        pageSizes.push_back(folder == "ui"                             ? kPageSize
                            : folder == "backdrops" || folder == "map" ? kSceneryPageSize
                                                                       : kFieldPageSize);
    }
    const std::vector<Placement> placements = Pack(images, pageSizes, groups, whites);
    // Pages count from zero, so their number is the highest page used plus one, or zero when there
    // are no sprites.
    const int pages = placements.empty() ? 0
                                         : std::max_element(
                                               placements.begin(), placements.end(),
                                               [](auto& a, auto& b) {
                                                   return a.page < b.page;
                                               })->page +
                                               1;
    fs::create_directories(out);
    std::vector<std::string> pageErrors(pages);
    ParallelFor(pages, [&](std::size_t page) {
        try {
            WritePage(out / fmt::format("atlas-{}.png", page), static_cast<int>(page), images, placements,
                      whites[page]);
        } catch (const BakeError& error) {
            pageErrors[page] = error.what();
        }
    });
    // Thrown before the manifest is written, so sprites.json is not replaced when a page fails.
    for (const std::string& error : pageErrors)
        if (!error.empty()) Fail("{}", error);
    // Removes pages left by an earlier, larger bake. remove() returns false at the first number
    // that has no file, which ends the loop: with 3 pages now and 5 before, it deletes 3 and 4 and
    // stops at 5.
    for (int stale = pages; fs::remove(out / fmt::format("atlas-{}.png", stale)); ++stale) {
    }

    // One sprite or part a line, so that the manifest reads and compares plainly.
    std::string text = "{\n\"atlases\": [";
    for (int page = 0; page < pages; ++page) text += fmt::format("{}\"atlas-{}.png\"", page ? ", " : "", page);
    // The middle of each page's patch of white, or null.
    text += "],\n\"white\": [";
    for (int page = 0; page < pages; ++page) {
        const Placement& white = whites[page];
        text += page ? ", " : "";
        text += white.x < 0 ? "null" : fmt::format("[{}, {}]", white.x + kWhiteSize / 2, white.y + kWhiteSize / 2);
    }
    text += "],\n\"sprites\": {";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        // dump() on the name adds the quotes and escapes what JSON needs escaped.
        text += fmt::format("{}\n {}: {}", i ? "," : "", Json(sprites[i]->name).dump(),
                            SpriteEntry(*sprites[i], placements[i]).dump());
    }
    text += "\n},\n\"sheets\": {";
    // The index cannot decide the comma here, because files without parts are skipped.
    const char* comma = "";
    for (const FileJob& file : files) {
        if (file.drawing.parts.empty()) continue;
        text += fmt::format("{}\n {}: {{\"rig\": {}, \"scale\": {}, \"parts\": [", comma, Json(file.name).dump(),
                            Json(file.drawing.rig).dump(), Json(Tidy(file.drawing.scale)).dump());
        const Json parts = SheetParts(file);
        for (std::size_t i = 0; i < parts.size(); ++i) text += fmt::format("{}\n  {}", i ? "," : "", parts[i].dump());
        text += "\n ]}";
        comma = ",";
    }
    text += "\n}\n}\n";
    WriteText(out / "sprites.json", text);
}

}  // namespace tv::bake
