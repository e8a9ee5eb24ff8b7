/*
 * Feeds a painter small squares and triangles and reads back the draw commands it leaves in the
 * list. World corners become device pixels, squares outside the clip are dropped, and the rest
 * join an earlier command where paint and clip agree and nothing drawn since overlaps them. The
 * painter writes into the list it was built on, so a test draws first and then looks there. A test
 * that causes a fault must take it, or TearDown fails.
 */
#include "platform/render/batch.hpp"

#include <gmock/gmock.h>

#include "platform/core/log.hpp"

namespace tv {
namespace {

using Kind = DrawCommand::Kind;

Sprite Picture(int width, int height) {
    return MakeSprite(width, height, std::vector<std::uint8_t>(width * height * 4, 255));
}

class Batching : public testing::Test {
protected:
    /// World units of 10 device pixels, y up, on a screen of 200 x 100.
    void SetUp() override { painter_.Begin({{10.f, 0.f}, {0.f, -10.f}, {0.f, 100.f}}, screen_); }
    void TearDown() override { EXPECT_THAT(Log::TakeFaults(), testing::IsEmpty()); }

    /// A unit square at `at`.
    void Square(const Sprite& sprite, Vec2 at, Paint paint = {}) {
        painter_.DrawRegion(sprite, {{0.f, 0.f}, {1.f, 1.f}}, {at, at + Vec2{1.f}}, {}, paint);
    }

    const PixelRect screen_{0, 0, 200, 100};
    // Declared before painter_, which is built on it: members are initialised in this order.
    DrawList list_;
    BatchPainter painter_{list_};
    Sprite a_ = Picture(4, 2), b_ = Picture(2, 2);
    Sprite paged_ = MakePagedSprite(2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 128));
};

TEST_F(Batching, MapsCornersToDevicePixelsAndTexels) {
    // The picture is 4 x 2 texels, so at a scale of 0.25 it covers 1 x 0.5 units from (1, 2):
    // pixels 10 to 20 across and, with y turned over, from 100 - 20 = 80 up to 75.
    painter_.Draw(a_, {{0.25f, 0.f}, {0.f, 0.25f}, {1.f, 2.f}}, {.color = {1.f, 0.5f, 0.f, 1.f}});
    ASSERT_EQ(list_.commands.size(), 1u);
    ASSERT_EQ(list_.commands[0].vertices.size(), 6u);
    const DeviceVertex& bottomLeft = list_.commands[0].vertices[0];
    const DeviceVertex& topRight = list_.commands[0].vertices[2];
    EXPECT_EQ(bottomLeft.position, Vec2(10, 80));
    EXPECT_EQ(bottomLeft.texel, Vec2(0, 2));  // texels run down from the top
    EXPECT_EQ(topRight.position, Vec2(20, 75));
    EXPECT_EQ(topRight.texel, Vec2(4, 0));
    EXPECT_EQ(bottomLeft.color, (std::array<std::uint8_t, 4>{255, 128, 0, 255}));
    EXPECT_EQ(painter_.PixelsPerUnit(), 10.f);
    EXPECT_EQ(painter_.View(), (Box{{0, 0}, {20, 10}}));
}

TEST_F(Batching, DrawsOfOnePaintShareACommandUnlessWhatCameBetweenOverlapsThem) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<int> counts;  ///< Vertices of each command.
    };
    const Case cases[] = {
        {"one picture",
         [this] {
             for (int i = 0; i < 50; ++i) Square(a_, Vec2(i % 20, 1));
         },
         {300}},
        {"two in turn, touching",
         [this] {
             // Neighbours share an edge, and that alone counts as overlap, so no square joins an
             // earlier command.
             for (int i = 0; i < 4; ++i) Square(i % 2 ? b_ : a_, Vec2(i, 1));
         },
         {6, 6, 6, 6}},
        {"two in turn, apart",
         [this] {
             for (int i = 0; i < 4; ++i) Square(i % 2 ? b_ : a_, Vec2(2 * i, 1));
         },
         {12, 12}},
        {"joins past what it misses, not past what it overlaps",
         [this] {
             Square(a_, {0, 1}), Square(b_, {4, 1}), Square(b_, {8, 1});
             // The a_ square overlaps the second b_ square, so it cannot go back to the first
             // command and opens a third. The last b_ square misses that third command and joins
             // the second, which makes 6, 18 and 6.
             Square(a_, {8.5f, 1.5f}), Square(b_, {0.5f, 1.5f});
         },
         {6, 18, 6}},
        {"plain colour",
         [this] {
             Square({}, {1, 1}), Square({}, {2, 2}), Square(a_, {3, 3});
         },
         {12, 6}},
        {"plain colour from a page's white",
         [this] {
             Square(paged_, {1, 1}), Square({}, {1, 1}), Square(paged_, {1, 1});
         },
         {18}},
        {"greyed and additive",
         [this] {
             Square(a_, {1, 1}), Square(a_, {1, 1}, {.greyed = true});
             Square(a_, {1, 1}, {.additive = true}), Square(a_, {1, 1}, {.additive = true});
         },
         {6, 6, 12}},
        {"out of sight",
         [this] {
             Square(a_, {30, 1}), Square(a_, {1, -5});
         },
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        list_.Clear();
        test.draw();
        std::vector<int> counts;
        for (const DrawCommand& command : list_.commands) counts.push_back(static_cast<int>(command.vertices.size()));
        EXPECT_EQ(counts, test.counts);
    }
    // Holds because the out-of-sight case runs last; a case that draws something must not follow
    // it.
    EXPECT_EQ(list_.commands.size(), 0u);
}

TEST_F(Batching, ClipsNestAndEachStartsACommand) {
    painter_.PushClip({{2.f, 2.f}, {12.f, 8.f}});
    painter_.PushClip({{10.f, 0.f}, {20.f, 5.f}});
    Square(a_, {11, 3});
    painter_.PopClip();
    Square(a_, {5, 5});
    Square(a_, {15, 5});  // outside the clip: left out
    painter_.PopClip();
    Square(a_, {15, 5});

    ASSERT_EQ(list_.commands.size(), 3u);
    // The two clips meet in x 10 to 12 and y 2 to 5, which is 20 x 30 pixels with its top at 100 -
    // 50 = 50.
    EXPECT_EQ(list_.commands[0].clip, (PixelRect{100, 50, 20, 30}));
    EXPECT_EQ(list_.commands[1].clip, (PixelRect{20, 20, 100, 60}));
    EXPECT_EQ(list_.commands[2].clip, screen_);
    EXPECT_EQ(painter_.ClipDepth(), 0);

    painter_.PopClip();
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("never pushed")));
}

TEST_F(Batching, TrianglesKeepTheirCornersAndDropAnUnfinishedOne) {
    const Vertex corners[] = {{{1, 1}, {0, 0}}, {{2, 1}, {1, 0}}, {{1, 2}, {0, 1}}, {{5, 5}, {1, 1}}};
    painter_.DrawTriangles(b_, corners, {});
    EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("4 vertices")));
    ASSERT_EQ(list_.commands.size(), 1u);
    const std::vector<DeviceVertex>& vertices = list_.commands[0].vertices;
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[2].position, Vec2(10, 80));
    // The corner was given as (0, 1): picture coordinates run up and texels run down, so 1 lands
    // on row 0.
    EXPECT_EQ(vertices[2].texel, Vec2(0, 0));
}

TEST_F(Batching, BrokenPicturesAreRefused) {
    // One byte short of 2 x 2 x 4 = 16.
    EXPECT_FALSE(MakeSprite(2, 2, std::vector<std::uint8_t>(15)));
    EXPECT_FALSE(MakeSprite(0, 0, {}));
    EXPECT_EQ(Log::TakeFaults().size(), 2u);
    const Sprite made = Picture(3, 5);
    EXPECT_EQ(made->bounds, (Box{{0, 0}, {3, 5}}));
}

}  // namespace
}  // namespace tv
