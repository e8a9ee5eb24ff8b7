/*
 * Serves sprites from two sources: pictures baked to disk and pixels handed over at run time. For
 * the baked ones, a single Catalogue is filled from sprites.json by the first lookup and answers
 * both Load methods and both Decode functions until UseBakedPictures points it at another folder.
 * Pages go in first, then sprites, which refer to pages by index, then sheets, which refer to
 * sprites by path. Run-time pixels either get a Picture of their own through MakeSprite or share a
 * larger page through MakePagedSprite. Sprites share ownership of their data, and the data of its
 * picture, so both outlive the catalogue's own entries.
 */
#include "platform/render/sprite.hpp"

#include <algorithm>
#include <fstream>
#include <map>

#include <fmt/format.h>
#include <fmt/std.h>
#include <nlohmann/json.hpp>

#include "platform/content/decode.hpp"
#include "platform/core/log.hpp"
#include "platform/core/paths.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/picture.hpp"

namespace tv {
namespace {

using Json = nlohmann::json;

/// What the bake made: every sprite and sheet by path, read from the manifest on first use.
struct Catalogue {
    std::filesystem::path folder = BakedFolder();
    // Set as soon as reading begins, so a missing or broken manifest is reported once and not
    // tried again at each lookup.
    bool read = false;
    bool missing = false;  ///< No manifest: every sprite is none, and content may name any.
    std::map<std::string, std::shared_ptr<const SpriteData>, std::less<>> sprites;
    std::map<std::string, std::unique_ptr<SpriteSheet>, std::less<>> sheets;
    // Sheets are handed out as plain pointers, unlike sprites, so they are kept here when the
    // catalogue is emptied.
    std::vector<std::unique_ptr<SpriteSheet>> retired;  ///< Sheets of an earlier manifest, still pointed at.
    std::vector<std::filesystem::path> pageFiles;
};

Catalogue& catalogue() {
    static Catalogue instance;
    return instance;
}

// The four numbers are two corners, unlike `rect` in ReadSprite, which holds a corner and a size.
// Too few numbers throw, and ReadEach turns that into a fault.
Box BoxFromCorners(const Json& corners) {
    const auto [minX, minY, maxX, maxY] = corners.get<std::array<float, 4>>();
    return {{minX, minY}, {maxX, maxY}};
}

std::shared_ptr<const SpriteData> ReadSprite(const std::string& path, const Json& entry,
                                             const std::vector<std::shared_ptr<const Picture>>& pages) {
    auto sprite = std::make_shared<SpriteData>();
    sprite->path = path;
    const int atlas = entry.at("atlas").get<int>();
    // The throw costs only this sprite: ReadEach logs it and goes on. A sheet with a part that
    // names the sprite is then left out as well.
    if (atlas < 0 || atlas >= static_cast<int>(pages.size()))
        throw std::out_of_range("no atlas page " + std::to_string(atlas));
    sprite->picture = pages[atlas];
    const auto [x, y, width, height] = entry.at("rect").get<std::array<float, 4>>();
    // A rect of 10, 20, 30, 40 becomes the corners (10, 20) and (40, 60).
    sprite->area = {{x, y}, {x + width, y + height}};
    sprite->bounds = BoxFromCorners(entry.at("bounds"));
    if (const auto slice = entry.find("slice"); slice != entry.end()) {
        const auto [left, top, right, bottom] = slice->get<std::array<float, 4>>();
        sprite->sliceLeft = left, sprite->sliceTop = top, sprite->sliceRight = right, sprite->sliceBottom = bottom;
    }
    return sprite;
}

// Needs the sprites to be in the catalogue already. One bad part throws, so a sheet is taken whole
// or not at all.
std::unique_ptr<SpriteSheet> ReadSheet(const std::string& path, const Json& entry, const Catalogue& catalogue) {
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->path = path;
    sheet->rig = entry.value("rig", "");
    sheet->scale = entry.value("scale", 1.f);
    const Json& parts = entry.at("parts");
    for (const Json& item : parts) {
        SpriteSheet::Part& part = sheet->parts.emplace_back();
        part.name = item.at("name").get<std::string>();
        const auto sprite = catalogue.sprites.find(item.at("sprite").get<std::string>());
        if (sprite == catalogue.sprites.end()) throw std::out_of_range("part '" + part.name + "' has no sprite");
        part.sprite = Sprite(sprite->second);
        const auto [x, y] = item.value("pivot", std::array<float, 2>{});
        part.pivot = {x, y};
        part.parent = item.value("parent", -1);
        // Checked against the length of the list in the manifest, not the parts read so far,
        // because a parent may come later. With 3 parts, -1 to 2 pass, and -1 means no parent.
        if (part.parent < -1 || part.parent >= static_cast<int>(parts.size())) {
            throw std::out_of_range("part '" + part.name + "' has no parent " + std::to_string(part.parent));
        }
        part.hidden = item.value("hidden", false);
    }
    return sheet;
}

/// Reads each entry of a manifest section; a broken one is a fault and is left out.
template <class Read>
void ReadEach(const Json& manifest, const char* section, const std::filesystem::path& file, Read&& read) {
    const auto entries = manifest.find(section);
    if (entries == manifest.end()) return;
    for (const auto& [path, entry] : entries->items()) {
        // The try sits inside the loop so that one broken entry does not take the rest of its
        // section with it.
        try {
            read(path, entry);
        } catch (const std::exception& error) {
            Log::Fault(fmt::format("{}: {} '{}': {}", file, section, path, error.what()));
        }
    }
}

void Read(Catalogue& catalogue) {
    catalogue.read = true;
    const std::filesystem::path file = catalogue.folder / "sprites.json";
    std::error_code error;
    std::ifstream in;
    // A folder can also be opened as a stream on some platforms, so the path must be a regular
    // file first.
    if (std::filesystem::is_regular_file(file, error)) in.open(file);
    if (!in.is_open()) {
        Log::Write(fmt::format("No baked pictures in {}: every sprite draws nothing. Building the game bakes them.",
                               catalogue.folder));
        catalogue.missing = true;
        return;
    }
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, which nothing here would catch.
    const Json manifest = Json::parse(in, nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        Log::Fault(fmt::format("{} is not a sprite manifest", file));
        catalogue.missing = true;
        return;
    }

    std::vector<std::shared_ptr<const Picture>> pages;
    try {
        const Json whites = manifest.value("white", Json::array());
        for (const Json& name : manifest.at("atlases")) {
            auto page = std::make_shared<Picture>();
            page->file = catalogue.folder / name.get<std::string>();
            // The number of pages so far is the index of the one being made, so `white` runs
            // parallel to `atlases`. A missing or non-array entry leaves the page's default.
            if (const std::size_t i = pages.size(); i < whites.size() && whites[i].is_array()) {
                page->white = Vec2{whites[i].at(0).get<float>(), whites[i].at(1).get<float>()};
            }
            catalogue.pageFiles.push_back(page->file);
            pages.push_back(std::move(page));
        }
    } catch (const std::exception& error) {
        // Pages read before the error stay in use. Sprites on later pages then fail the index
        // check in ReadSprite, one fault each.
        Log::Fault(fmt::format("{}: atlases: {}", file, error.what()));
    }
    ReadEach(manifest, "sprites", file, [&](const std::string& path, const Json& entry) {
        // The right side of an assignment is evaluated first, so a throw from ReadSprite leaves no
        // empty entry under this path.
        catalogue.sprites[path] = ReadSprite(path, entry, pages);
    });
    ReadEach(manifest, "sheets", file, [&](const std::string& path, const Json& entry) {
        catalogue.sheets[path] = ReadSheet(path, entry, catalogue);
    });
}

Catalogue& Baked() {
    Catalogue& baked = catalogue();
    if (!baked.read) Read(baked);
    return baked;
}

}  // namespace

// Nothing is read here; the next lookup does that. Sprites already handed out keep their old data
// and pages, and old sheet pointers stay good because the sheets move to `retired` before the map
// is cleared.
void UseBakedPictures(const std::filesystem::path& folder) {
    Catalogue& baked = catalogue();
    for (auto& [path, sheet] : baked.sheets) baked.retired.push_back(std::move(sheet));
    baked.sheets.clear();
    baked.sprites.clear();
    baked.pageFiles.clear();
    baked.folder = folder;
    baked.read = baked.missing = false;
}

std::vector<std::filesystem::path> BakedPageFiles() {
    return Baked().pageFiles;
}

Sprite Sprite::Load(std::string_view path) {
    const Catalogue& baked = Baked();
    const auto found = baked.sprites.find(path);
    return found == baked.sprites.end() ? Sprite() : Sprite(found->second);
}

const SpriteSheet* SpriteSheet::Load(std::string_view path) {
    const Catalogue& baked = Baked();
    const auto found = baked.sheets.find(path);
    return found == baked.sheets.end() ? nullptr : found->second.get();
}

// A name that is not found fails only if there is a manifest to check it against. Without one the
// sprite is left empty, so content still loads before anything has been baked.
void Decode(const Node& node, Sprite& out, const DecodeScope&) {
    out = {};
    if (node.IsNone()) return;
    out = Sprite::Load(node.Text());
    if (!out && !Baked().missing) node.Fail("unknown sprite '" + node.scalar + "'");
}

void Decode(const Node& node, const SpriteSheet*& out, const DecodeScope&) {
    out = nullptr;
    if (node.IsNone()) return;
    out = SpriteSheet::Load(node.Text());
    if (!out && !Baked().missing) node.Fail("unknown sprite sheet '" + node.scalar + "'");
}

namespace {

bool Fits(int width, int height, std::span<const std::uint8_t> rgba) {
    // The sides are tested first, as a negative one would turn into a huge size. The product is
    // formed in size_t, where large sides do not overflow an int.
    if (width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width) * height * 4) return true;
    Log::Fault(fmt::format("a picture of {} x {} pixels cannot hold {} bytes", width, height, rgba.size()));
    return false;
}

// The bounds start at 0, which puts the pivot in a corner, and one pixel counts as one unit of
// art. The path stays empty, since these sprites are in no catalogue.
Sprite Cut(std::shared_ptr<const Picture> picture, Vec2 corner, Vec2 size) {
    auto sprite = std::make_shared<SpriteData>();
    sprite->bounds = {{0.f, 0.f}, size};
    sprite->area = {corner, corner + size};
    sprite->picture = std::move(picture);
    return Sprite(std::move(sprite));
}

/// Run-time pages filled shelf by shelf, left to right; a sprite that fits no shelf starts one, and a full page a new
/// page. A clear border keeps neighbours from bleeding into each other when drawn smoothly.
class Pages {
public:
    static constexpr int kSize = 1024, kBorder = 2, kWhite = 4;

    Sprite Add(int width, int height, std::span<const std::uint8_t> rgba) {
        // The border counts on both sides, so 1020 pixels is the longest side that goes on a page.
        // Anything longer gets a picture to itself.
        if (width + 2 * kBorder > kSize || height + 2 * kBorder > kSize) return MakeSprite(width, height, rgba);
        // On the first call NextShelf also makes the first page.
        if (!page_ || x_ + width + 2 * kBorder > kSize) NextShelf();
        // A page that is left behind lives on for as long as a sprite cut from it does.
        if (y_ + height + 2 * kBorder > kSize) NewPage();
        // On a fresh page x_ is 8 and y_ is 0, so a 20 x 30 picture has its corner at (10, 2).
        // Afterwards x_ is 32 and the shelf is 34 high.
        const int left = x_ + kBorder, top = y_ + kBorder;
        for (int row = 0; row < height; ++row) {
            std::copy_n(rgba.begin() + std::ptrdiff_t(row) * width * 4, width * 4,
                        page_->rgba.begin() + (std::ptrdiff_t(top + row) * kSize + left) * 4);
        }
        // Sprites cut earlier share this page, so its pixels change under them; the version marks
        // each change.
        ++page_->version;
        x_ += width + 2 * kBorder;
        shelf_ = std::max(shelf_, height + 2 * kBorder);
        return Cut(page_, {float(left), float(top)}, {float(width), float(height)});
    }

private:
    // The next shelf starts below the tallest picture of this one, which is why shelf_ keeps a
    // maximum.
    void NextShelf() {
        y_ += shelf_;
        x_ = 0;
        shelf_ = 0;
        if (!page_) NewPage();
    }
    void NewPage() {
        page_ = std::make_shared<Picture>();
        page_->width = page_->height = kSize;
        page_->rgba.assign(std::size_t(kSize) * kSize * 4, 0);
        // A patch of white in the top left corner, for plain colour drawn in the same call as the glyphs.
        for (int row = 0; row < kWhite; ++row) {
            std::fill_n(page_->rgba.begin() + (std::ptrdiff_t(kBorder + row) * kSize + kBorder) * 4, kWhite * 4, 255);
        }
        // The patch covers pixels 2 to 5 both ways, so (4, 4) is the point where its four middle
        // pixels meet, and smooth sampling there picks up nothing but white.
        page_->white = Vec2{float(kBorder + kWhite / 2), float(kBorder + kWhite / 2)};
        // The first shelf begins to the right of the patch and is at least as high as the patch
        // with its borders, so later pictures do not overwrite it.
        x_ = kWhite + 2 * kBorder;
        y_ = 0;
        shelf_ = kWhite + 2 * kBorder;
    }

    std::shared_ptr<Picture> page_;
    int x_ = 0, y_ = 0, shelf_ = 0;
};

}  // namespace

Sprite MakePagedSprite(int width, int height, std::span<const std::uint8_t> rgba) {
    if (!Fits(width, height, rgba)) return {};
    // One set of pages serves all callers and lasts until the process ends.
    static Pages pages;
    return pages.Add(width, height, rgba);
}

Sprite MakeSprite(int width, int height, std::span<const std::uint8_t> rgba) {
    if (!Fits(width, height, rgba)) return {};
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->rgba.assign(rgba.begin(), rgba.end());
    return Cut(std::move(picture), {0.f, 0.f}, {static_cast<float>(width), static_cast<float>(height)});
}

}  // namespace tv
