/*
 * Tests the baking of SVG art into atlas pages and the sprites.json manifest that describes them.
 * The fixture tests share one bake, made before the first of them runs, and compare the manifest
 * and the page pixels with values worked out from the drawings. The last test works apart from
 * that: it feeds broken files to the bake and checks the error text and that no manifest appears.
 */
#include "bake/pictures.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "bake/error.hpp"

namespace tv::bake {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// Each test runs in a process of its own, maybe beside the others: the folder carries the process's number.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("bake-{}-{}", name, getpid());
    // Clears what an earlier process with the same number may have left, so that a test never
    // reads old output.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

/// Bakes the fixture once for all the tests that read what it made.
class BakedFixture : public testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = FreshFolder("fixture");
        // The tests below read this output and manifest and must not change them, as both are
        // static and shared by the whole suite.
        BakePictures(FIXTURE_FOLDER, out_);
        std::ifstream stream(out_ / "sprites.json");
        manifest_ = Json::parse(stream);
    }

    static void TearDownTestSuite() { fs::remove_all(out_); }

    // The at() calls throw on an unknown name, where the plain brackets on a manifest that is not
    // const would quietly add an empty entry.
    static const Json& Sprite(const std::string& name) { return manifest_.at("sprites").at(name); }
    static const Json& Parts(const std::string& sheet) { return manifest_.at("sheets").at(sheet).at("parts"); }

    /// The colour as 0xRRGGBB at the middle of a sprite, read back from its page.
    static std::uint32_t MiddleColour(const std::string& name) {
        const Json& sprite = Sprite(name);
        const std::string page = manifest_["atlases"][sprite["atlas"].get<int>()];
        cairo_surface_t* surface = cairo_image_surface_create_from_png((out_ / page).c_str());
        const auto& rect = sprite["rect"];
        // A rect is x, y, width and height in page pixels. For a sprite of 20 by 40 the point is
        // 10 right of and 20 below its top left corner.
        const int x = rect[0].get<int>() + rect[2].get<int>() / 2, y = rect[1].get<int>() + rect[3].get<int>() / 2;
        // The stride is in bytes and may include padding, so the row is found in bytes before the
        // data is read as 32-bit pixels.
        const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
        cairo_surface_destroy(surface);
        // Cairo keeps alpha in the top byte and multiplies the colours by it, so the lower 24 bits
        // are the drawn colour when alpha is 0xff.
        EXPECT_EQ(pixel >> 24, 0xffu) << name << " is not opaque in its middle";
        return pixel & 0xffffff;
    }

    static inline fs::path out_;
    static inline Json manifest_;
};

TEST_F(BakedFixture, PartsAreTrimmedAndMeasuredFromTheirPivots) {
    struct Case {
        const char* sprite;
        int width, height;
        std::vector<double> bounds;
    };
    // The puppet bakes at 2 (data-scale) times 1 (data-density) pixels a unit; its variation at 1.
    const Case cases[] = {
        {"puppet", 80, 80, {-40, 0, 40, 80}},  // the whole file, cut to its viewBox
        {"puppet#body", 20, 40, {-10, -20, 10, 20}},
        {"puppet#arm", 8, 20, {0, -20, 8, 0}},  // without the hand it holds
        {"puppet#hand", 8, 8, {-4, -8, 4, 0}},  // placed by the transform around the arm
        {"puppet#head", 24, 24, {-12, 0, 12, 24}},
        {"puppet-red", 40, 40, {-20, 0, 20, 40}},
        {"puppet-red#body", 10, 20, {-5, -10, 5, 10}},
        {"puppet-red#flag", 2, 30, {-10, 0, -8, 30}},
        {"ui/panel", 60, 40, {0, -20, 30, 0}},
        {"ui/icons#coin", 32, 32, {-8, -8, 8, 8}},  // data-box keeps the empty edges
        {"ui/icons#star", 32, 32, {-8, -8, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const Json& sprite = Sprite(c.sprite);
        EXPECT_EQ(sprite["rect"][2], c.width);
        EXPECT_EQ(sprite["rect"][3], c.height);
        EXPECT_EQ(sprite["bounds"].get<std::vector<double>>(), c.bounds);
        // The slice key has to be absent from the other sprites, not just empty.
        EXPECT_EQ(sprite.contains("slice"), std::string(c.sprite) == "ui/panel");
    }
    EXPECT_EQ(Sprite("ui/panel")["slice"].get<std::vector<double>>(), (std::vector<double>{8, 6, 8, 6}));
}

TEST_F(BakedFixture, SheetsListPartsBackToFrontWithTheirParents) {
    EXPECT_EQ(manifest_["sheets"]["puppet"]["rig"], "biped");
    EXPECT_EQ(manifest_["sheets"]["puppet"]["scale"], 2.0);
    // The hand comes before the arm's own shape, so it is drawn behind the arm; the head follows the body by name.
    const Json expected = Json::parse(R"([
        {"name": "body", "sprite": "puppet#body", "pivot": [0, 20], "parent": -1, "hidden": false},
        {"name": "hand", "sprite": "puppet#hand", "pivot": [14, 16], "parent": 2, "hidden": true},
        {"name": "arm", "sprite": "puppet#arm", "pivot": [10, 36], "parent": -1, "hidden": false},
        {"name": "head", "sprite": "puppet#head", "pivot": [0, 40], "parent": 0, "hidden": false}])");
    EXPECT_EQ(Parts("puppet"), expected);

    // The variation removed the head and put the flag before the body.
    std::vector<std::string> names;
    for (const Json& part : Parts("puppet-red")) names.push_back(part["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"flag", "body", "hand", "arm"}));
    // With the flag put in front, the arm has moved from index 2 to 3, and the hand's parent must
    // follow it.
    EXPECT_EQ(Parts("puppet-red")[2]["parent"], 3);
    // The second icon's box is 16 units wide and starts at 16, so its centre is at 24; y is
    // negative because the sheet extends downwards from its origin.
    EXPECT_EQ(Parts("ui/icons")[1]["pivot"].get<std::vector<double>>(), (std::vector<double>{24, -8}));
}

TEST_F(BakedFixture, VariationsRecolourAndHiddenPartsStayOutOfTheWhole) {
    EXPECT_EQ(MiddleColour("puppet#body"), 0x3f7fe0u);
    EXPECT_EQ(MiddleColour("puppet-red#body"), 0xe0403fu);
    // The hand is hidden in the whole puppet but still gets a sprite of its own.
    EXPECT_EQ(MiddleColour("puppet#hand"), 0xf4c542u);

    // Where the hand would be in the whole puppet, at (7, -6): 54, 68 pixels from the viewBox's corner.
    const Json& whole = Sprite("puppet");
    cairo_surface_t* surface = cairo_image_surface_create_from_png((out_ / "atlas-0.png").c_str());
    // The viewBox starts at -20, -40 and bakes at 2 pixels a unit: (7 + 20) x 2 = 54 and (-6 + 40)
    // x 2 = 68.
    const int x = whole["rect"][0].get<int>() + 54, y = whole["rect"][1].get<int>() + 68;
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    // An alpha of 0 means that nothing was drawn there, neither the hand nor another part.
    EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24, 0u);
    cairo_surface_destroy(surface);

    // Names with a leading underscore must not reach the manifest.
    for (const auto& [name, sprite] : manifest_["sprites"].items()) EXPECT_FALSE(name.starts_with('_')) << name;
}

TEST(BakePictures, BrokenFilesAreNamedWithTheElementAndNothingIsWritten) {
    struct Case {
        const char* file;
        const char* svg;
        const char* message;
    };
    // Each message starts with the file name, followed by a line number or the element at fault
    // where there is one. The test joins it to the folder's path below, so the error has to give
    // the full path.
    const Case cases[] = {
        {"unclosed.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
<g></svg>)",
         "unclosed.svg:2: "},
        {"no-box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)",
         "no-box.svg: the root needs a viewBox"},
        {"orphan.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
<g id="arm" data-pivot="0 0" data-parent="torso"><rect width="4" height="4"/></g></svg>)",
         "orphan.svg: #arm: data-parent names #torso, which is not another part"},
        {"pivot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
<g id="arm" data-pivot="left"><rect width="4" height="4"/></g></svg>)",
         "pivot.svg: #arm: data-pivot needs 2 numbers, not 'left'"},
        {"empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
<g id="ghost" data-pivot="0 0"><rect width="0" height="4"/></g></svg>)",
         "empty.svg: #ghost: it draws nothing"},
        {"based.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" data-base="nowhere.svg"/>)",
         "based.svg: data-base: there is no nowhere.svg"},
        {"loop.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4">
<g id="a" data-pivot="0 0" data-parent="b"><rect width="4" height="4"/></g>
<g id="b" data-pivot="0 0" data-parent="a"><rect width="4" height="4"/></g></svg>)",
         "loop.svg: #a: its parents go round in a circle"},
    };
    const fs::path all = FreshFolder("broken-all");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The folder is emptied for each case, so just one broken file is in it, while the other
        // folder gathers them all for the check at the end.
        const fs::path art = FreshFolder("broken"), out = art / "out";
        std::ofstream(art / c.file) << c.svg;
        std::ofstream(all / c.file) << c.svg;
        try {
            BakePictures(art, out);
            // Reached when the bake accepts a broken file. This records a failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << "baked";
        } catch (const BakeError& error) {
            EXPECT_NE(std::string(error.what()).find((art / c.message).string()), std::string::npos) << error.what();
        }
        EXPECT_FALSE(fs::exists(out / "sprites.json"));
    }
    // Every broken file is named at once.
    try {
        BakePictures(all, all / "out");
        ADD_FAILURE() << "baked";
    } catch (const BakeError& error) {
        // One error has to mention all the files, so the bake may not stop at the first that
        // fails.
        for (const Case& c : cases) EXPECT_NE(std::string(error.what()).find(c.file), std::string::npos) << c.file;
    }
    fs::remove_all(all);
    // Called here for the path; it makes the folder anew and the outer call then removes it.
    fs::remove_all(FreshFolder("broken"));
}

}  // namespace
}  // namespace tv::bake
