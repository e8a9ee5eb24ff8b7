/*
 * Checks that a puppet turns a sprite sheet into a tree of child objects and draws them all
 * through one renderer. Most tests hand the puppet the sheet from Drawing(), then look at the
 * objects it built or at the calls that a Recorder collected in place of a real painter. Clips
 * reach the same parts by name through an Animator on the parent object. The last test builds a
 * puppet from content text instead, where the parts must exist before later components refer to
 * them.
 */
#include "platform/animation/puppet.hpp"

#include <string>
#include <vector>

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/render/painter.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::ElementsAre;

/// Writes down what it is asked to draw.
class Recorder final : public Painter {
public:
    struct Call {
        std::string sprite;  ///< Empty for plain colour.
        Affine toWorld;
        Color color;
    };
    std::vector<Call> calls;

    void Draw(const Sprite& sprite, const Affine& toWorld, const Paint& paint) override {
        calls.push_back({sprite->path, toWorld, paint.color});
    }
    // Leaves no trace in `calls`, so a part drawn this way would be missing from the expected
    // list.
    void DrawRegion(const Sprite&, Box, Box, const Affine&, const Paint&) override {}
    void DrawTriangles(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint) override {
        // A null sprite means plain colour and is noted as an empty name. Of the shape only the
        // first vertex is kept, as the origin, with both axes zero.
        calls.push_back({sprite ? sprite->path : "", Affine{Vec2{0.f}, Vec2{0.f}, vertices[0].position}, paint.color});
    }
    void PushClip(Box) override {}
    void PopClip() override {}
    Box View() const override { return {}; }
    float PixelsPerUnit() const override { return 100.f; }
};

Sprite Picture(const std::string& path) {
    return Sprite(std::make_shared<SpriteData>(SpriteData{.path = path, .bounds = {{-10.f, -10.f}, {10.f, 10.f}}}));
}

/// A small drawing: the arm is nested in the body and listed before it, the head follows the body by custom, and the
/// eye follows the head and is hidden.
SpriteSheet Drawing() {
    SpriteSheet sheet{.path = "units/test", .rig = "biped", .scale = 2.f};
    sheet.parts = {
        {.name = "leg", .sprite = Picture("units/test#leg"), .pivot = {-6.f, 20.f}},
        {.name = "arm", .sprite = Picture("units/test#arm"), .pivot = {10.f, 46.f}, .parent = 2},
        {.name = "body", .sprite = Picture("units/test#body"), .pivot = {0.f, 22.f}},
        {.name = "head", .sprite = Picture("units/test#head"), .pivot = {0.f, 52.f}},
        {.name = "eye", .sprite = Picture("units/test#eye"), .pivot = {6.f, 70.f}, .parent = 3, .hidden = true},
    };
    return sheet;
}

class Puppets : public WorldTest {
protected:
    SpriteSheet sheet = Drawing();
    Ref<Object> unit = NewObject("unit");
    Ref<Puppet> puppet = unit->Add<Puppet>();
};

TEST_F(Puppets, PartsBecomeChildObjectsAtTheirPivotsFollowingTheirParents) {
    puppet->SetSheet(&sheet);
    // Pivots are in hundredths of a world unit, so (-6, 20) becomes (-0.06, 0.2). A nested part is
    // placed relative to its parent: the arm at (10, 46) less the body at (0, 22) gives (0.1,
    // 0.24).
    EXPECT_EQ(unit->Child("leg")->localPosition, Vec3(-0.06f, 0.2f, 0.f));
    EXPECT_EQ(unit->Child("body/arm")->localPosition, Vec3(0.1f, 0.24f, 0.f));
    EXPECT_EQ(unit->Child("body/head/eye"), puppet->Part("eye"));
    EXPECT_FALSE(puppet->Part("eye")->IsActiveSelf());
    // The index is the place in the sheet's list, not the place among the child objects.
    EXPECT_EQ(puppet->PartIndex(*unit->Child("body")), 2);

    puppet->SetSheet(&sheet);  // again: the old parts go, and names find the new ones
    Step();
    // Only the leg and the body hang directly from the unit; the arm and the head are under the
    // body, and the eye is under the head.
    EXPECT_EQ(unit->Children().size(), 2u);
    EXPECT_EQ(unit->Descendant("arm"), puppet->Part("arm"));
}

TEST_F(Puppets, OneRendererDrawsTheVisiblePartsInTheDrawingsOrderOverItsShadowMirroredAndSkinnable) {
    puppet->shadow = {0.6f, 0.2f};
    puppet->color = Color{1.f, 1.f, 1.f, 0.5f};
    puppet->SetSheet(&sheet);
    unit->SetLocalScale({-1.f, 1.f});
    unit->SetLocalPosition({3.f, 1.f, 0.f});
    Recorder painter;
    puppet->Draw(painter);

    std::vector<std::string> drawn;
    for (const auto& call : painter.calls) drawn.push_back(call.sprite);
    // The three unnamed calls are the shadow. The parts follow in the order of the sheet, not of
    // the tree, so the arm comes before the body that is its parent. The hidden eye is left out.
    EXPECT_THAT(drawn,
                ElementsAre("", "", "", "units/test#leg", "units/test#arm", "units/test#body", "units/test#head"));
    const Recorder::Call& arm = painter.calls[4];
    EXPECT_NEAR(arm.toWorld.origin.x, 3.f - 0.1f, 1e-5f);  // mirrored about the unit
    EXPECT_NEAR(arm.toWorld.origin.y, 1.f + 0.46f, 1e-5f);
    EXPECT_NEAR(arm.toWorld.x.x, -0.01f, 1e-7f);  // art units to world units, mirrored
    EXPECT_EQ(arm.color.a, 0.5f);
    EXPECT_EQ(painter.calls[0].toWorld.origin, Vec2(3.f, 1.f));  // the shadow sits under the feet

    // A skin replaces pictures by part name. The body changes, the head keeps its own picture
    // because the skin has none for it, and the crown matches no part and adds no call.
    SpriteSheet gold{.path = "units/gold"};
    gold.parts = {{.name = "body", .sprite = Picture("units/gold#body")}, {.name = "crown"}};
    puppet->SetSkin(&gold);
    painter.calls.clear();
    puppet->Draw(painter);
    // Three shadow calls plus the body's index of 2 make 5.
    EXPECT_EQ(painter.calls[5].sprite, "units/gold#body");
    EXPECT_EQ(painter.calls[6].sprite, "units/test#head");
}

TEST_F(Puppets, ClipsFindThePartsByNameAndKeyThemInTheDrawingsUnits) {
    content_.Add("test/clips",
                 "raise:\n  length: 1\n  parts:\n    arm: {y: {0: 5}, color: {0: '#ff000080'}}\n"
                 "    eye: {visible: {0: true}}\n    .: {color: {0: '#00ff00'}}\n");
    content_.Add("test/controller", "clips: test/clips\nparameters: {}\nlayers: {base: {states: {a: raise}}}\n");
    Ref<Object> made = Make("Animator: {controller: test/controller}\nchildren: {visual: {}}\n");
    // The puppet sits on a child of the animated object and gets its parts after the Animator was
    // made, yet the next Step has to find them.
    Ref<Puppet> drawn = made->Child("visual")->Add<Puppet>();
    drawn->SetSheet(&sheet);
    Step();
    EXPECT_NEAR(drawn->Part("arm")->localPosition.y, 0.24f + 0.1f, 1e-5f);  // 5 units of art at scale 2
    EXPECT_TRUE(drawn->Part("eye")->IsActiveSelf());
    // The "." track colours the puppet as a whole, through its tint.
    EXPECT_EQ(drawn->tint, (Color{0.f, 1.f, 0.f, 1.f}));
    Recorder painter;
    drawn->Draw(painter);
    // With no shadow the calls start at the leg, so the arm is call 1. Its alpha of 0x80 is 128 /
    // 255, about 0.502, hence the wide tolerance.
    EXPECT_NEAR(painter.calls[1].color.a, 0.5f, 0.01f);
    // The arm's red has no green in it, and the green tint must not replace that colour.
    EXPECT_EQ(painter.calls[1].color.g, 0.f);
}

/// Holds a reference to a part, as a unit's controller does.
class PartHolder final : public Component {
public:
    Ref<Object> rootMotion;
};
// Listing the field here lets the content text below fill it by the part's name.
TV_COMPONENT(PartHolder, Component, rootMotion)

TEST_F(Puppets, ReadingTheDrawingBuildsThePartsSoThatLaterReferencesFindThem) {
    // The Puppet stands before the PartHolder in the text, so its parts are there when "body" is
    // looked up.
    Ref<Object> knight = Make(R"(
Puppet: {drawing: units/knight, shadow: [0.5, 0.14]}
PartHolder: {rootMotion: body}
)");
    Ref<Puppet> drawn = knight->Get<Puppet>();
    EXPECT_EQ(drawn->Sheet()->rig, "biped");
    EXPECT_EQ(knight->Get<PartHolder>()->rootMotion, drawn->Part("body"));
    EXPECT_EQ(knight->Child("body/arm-front/weapon"), drawn->Part("weapon"));
    EXPECT_THROW(Make("Puppet: {drawing: units/nobody}"), ContentError);
}

}  // namespace
}  // namespace tv
