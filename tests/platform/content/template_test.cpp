/*
 * Builds objects from YAML templates and inspects them through two components: Sample, whose
 * fields cover the kinds of value a template can fill, and Placed, which records its creation.
 * Define gives a text a path that others can extend or spawn, Make builds an object from a text at
 * once, and Instantiate makes a separate copy each time. Values under "with" fill the $ names,
 * while references to objects resolve inside the copy being made.
 */
#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

/// Fields of every kind that templates fill.
class Sample : public Component {
public:
    int id = 0;
    float speed = 1.f;
    std::string label;
    Vec2 size{0.f};
    Ref<Object> target;
    Ref<Sample> other;
    Callback onDone;
    Template spawn;
    std::vector<int> list;
    LayerMask mask;
    int poked = 0;

    // Adds up its arguments, so a test can tell which copy was called and with what.
    void Poke(int by) { poked += by; }
};
// Poke is listed with the fields because callbacks in YAML look methods up by name.
TV_COMPONENT(Sample, Component, id, speed, label, size, target, other, onDone, spawn, list, mask, Poke)

using Templates = WorldTest;

TEST_F(Templates, ExtendsMergesMapsKeyByKeyAndReplacesListsAndRemovesWithATilde) {
    // Has no value for id itself; it takes the one given by the object that extends it as a child.
    Define("test/_banner", "Sample:\n  label: flag ${id}\n");
    Define("test/_base", R"(
tag: Soldier
with: {id: 7}
Sample: {id: $id, speed: 2, label: "unit ${id}", list: [1, 2, 3]}
children:
  body: {scale: 2, Sample: {label: body}}
  cape: {Sample: {}}
)");
    // The outer id, 50001, wins over the base's 7. The tilde on speed drops the inherited 2, so
    // the field keeps its initial 1, and the tilde on cape removes that child, leaving body and
    // banner.
    Ref<Object> unit = Make(R"(
extends: test/_base
with: {id: 50001}
Sample: {list: [9], speed: ~}
children:
  cape: ~
  body: {position: [1, 2]}
  banner: {extends: test/_banner}
)");
    const Sample& sample = *unit->Get<Sample>();
    EXPECT_EQ(sample.id, 50001);
    EXPECT_EQ(sample.label, "unit 50001");
    EXPECT_EQ(sample.speed, 1.f);
    EXPECT_EQ(sample.list, std::vector<int>{9});
    EXPECT_EQ(unit->tag, "Soldier");
    ASSERT_EQ(unit->ChildList().size(), 2u);
    EXPECT_EQ(unit->Child("banner")->Get<Sample>()->label, "flag 50001");
    const Object& body = *unit->Child("body");
    // Children merge key by key too: scale and label come from the base, position from the
    // extending text. One number fills both axes of the scale, and two leave z at 0.
    EXPECT_EQ(body.localScale, Vec2(2.f));
    EXPECT_EQ(body.localPosition, Vec3(1.f, 2.f, 0.f));
    EXPECT_EQ(body.Get<Sample>()->label, "body");
}

TEST_F(Templates, ReferencesPointIntoEachCopyAndTheNearestWins) {
    // Seen from left, "head" names both its own child and its sibling, and the child is nearer.
    // "right" is found one level up, and ".." is the parent.
    const Template pair = Define("test/pair", R"(
children:
  left:
    Sample: {target: head, other: right, onDone: right.Poke(3)}
    children: {head: {}}
  right: {Sample: {target: ..}}
  head: {}
)");
    // Two copies show that references stay within their own: the poke below reaches the second
    // copy and leaves the first at 0.
    Ref<Object> first = pair.Instantiate(), second = pair.Instantiate();
    const Sample& left = *second->Child("left")->Get<Sample>();
    EXPECT_EQ(left.target, second->Child("left/head"));
    EXPECT_EQ(left.other, second->Child("right")->Get<Sample>());
    EXPECT_EQ(second->Child("right")->Get<Sample>()->target, second);
    left.onDone();
    EXPECT_EQ(second->Child("right")->Get<Sample>()->poked, 3);
    EXPECT_EQ(first->Child("right")->Get<Sample>()->poked, 0);
}

/// Remembers where it was when its creation hook ran.
class Placed : public Component {
public:
    // No test places an object here, so this value would show that the hook had not run.
    Vec3 createdAt{-1.f};
    int created = 0;
    void OnCreate() override {
        // Read inside the hook, so it proves the object is placed and parented before OnCreate
        // runs.
        createdAt = object().Position();
        ++created;
    }
    void Ping() {}
};
TV_COMPONENT(Placed, Component)

TEST_F(Templates, ObjectKeysLabelsLayersAndPlacement) {
    Define("test/_shot", "layer: Monster_Layer\nPlaced: {}\nchildren: {trail: {}}");
    // The label after # lets one object carry two Samples, since a repeated key would be refused.
    const Template shot = Define("test/shot", R"(
extends: test/_shot
name: Arrow
rotation: 45
Sample: {spawn: test/_shot, mask: Soldier_Layer}
Sample#second: {id: 2, enabled: false}
children:
  tip: {layer: UI}
)");
    EXPECT_EQ(shot.Name(), "Arrow");
    EXPECT_EQ(shot.Path(), "test/shot");
    Ref<Object> parent = NewObject("parent");
    parent->SetLocalPosition({1.f, 1.f, 0.f});
    // The position is in world space: under a parent at (1, 1) the arrow still ends up at (5, 6),
    // not (6, 7).
    Ref<Object> arrow = shot.Instantiate(Vec3(5.f, 6.f, 2.f), parent);
    EXPECT_EQ(arrow->Parent(), parent);
    EXPECT_EQ(arrow->Get<Placed>()->createdAt, Vec3(5.f, 6.f, 2.f));
    EXPECT_EQ(arrow->localRotation, 45.f);
    EXPECT_EQ(arrow->layer, Layer::Named("Monster_Layer"));
    // A child that names no layer takes its parent's; tip names its own and keeps it.
    EXPECT_EQ(arrow->Child("trail")->layer, Layer::Named("Monster_Layer"));
    EXPECT_EQ(arrow->Child("tip")->layer, Layer::Named("UI"));
    const auto samples = arrow->GetAllInChildren<Sample>();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0]->spawn.Path(), "test/_shot");
    EXPECT_EQ(samples[0]->mask, LayerMask::Of("Soldier_Layer"));
    EXPECT_EQ(samples[1]->id, 2);
    EXPECT_FALSE(samples[1]->IsEnabled());

    // An inactive copy holds back its creation hook until it is first activated, and the hook then
    // runs once.
    Ref<Object> waiting = shot.InstantiateInactive();
    EXPECT_FALSE(waiting->IsActiveSelf());
    EXPECT_EQ(waiting->Get<Placed>()->created, 0);
    waiting->SetActive(true);
    EXPECT_EQ(waiting->Get<Placed>()->created, 1);
    // Loading an unknown path gives an empty template; the error comes on instantiating one.
    EXPECT_FALSE(Template::Load("test/none"));
    EXPECT_THROW(Template().Instantiate(), ContentError);
}

TEST_F(Templates, ACallbackWithoutAnObjectFindsTheNearestComponentAbove) {
    Ref<Object> top = Make(R"(
Sample: {}
children:
  button: {Placed: {}, children: {label: {Sample: {onDone: Poke(2)}}}}
)");
    // The search starts at the callback's own object. The label has a Sample itself, so the one at
    // the top is not poked.
    top->Child("button/label")->Get<Sample>()->onDone();
    EXPECT_EQ(top->Get<Sample>()->poked, 0);
    EXPECT_EQ(top->Child("button/label")->Get<Sample>()->poked, 2);
}

TEST_F(Templates, MistakesNameTheFileAndLineAndLeaveNoCopy) {
    Define("test/_cycle", "extends: test/_cycle\n");
    Define("test/_open", "Sample: {id: $id}\n");
    struct Case {
        const char* yaml;
        // Part of the expected message; an empty string means the text is valid and must build.
        const char* error;
    };
    const Case cases[] = {
        {"name: a\nSample: {speed: 1, sped: 2}", ":2: Sample has no field 'sped'"},
        {"name: a\n\nSampel: {}", ":3: unknown component 'Sampel'"},
        {"colour: red", ":1: unknown key 'colour'"},
        {"tag: Dragon", ":1: unknown tag 'Dragon'"},
        {"layer: Sky", ":1: unknown layer 'Sky'"},
        {"Sample: {target: nowhere}", ":1: there is no object 'nowhere'"},
        {"Sample: {onDone: Vanish}", ":1: no component here or above has a method 'Vanish'"},
        {"children: {a: {}}\nSample: {onDone: a.Poke}", ":2: no component of 'a' has a method 'Poke'"},
        {"Sample: {other: .}\nPlaced: {}", ""},
        {"Sample: {spawn: test/none}", ":1: there is no template 'test/none'"},
        {"extends: test/_open", "_open.yaml:1: there is no value for $id"},
        {"extends: test/_cycle", "extends itself"},
        {"extends: test/missing", ":1: there is no file 'test/missing' to extend"},
        {"children:\n  a: {Sample: {id: one}}", ":2: 'one' is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaml);
        // Counted before building, so that after a step a failed text must have added nothing to
        // the scene and a valid one exactly one object.
        const std::size_t before = SceneRoot().ChildList().size();
        std::string error = "no error";
        try {
            Make(c.yaml);
        } catch (const ContentError& thrown) {
            error = thrown.what();
        }
        if (*c.error) {
            EXPECT_THAT(error, testing::HasSubstr(c.error));
            EXPECT_THAT(error, testing::StartsWith("test/"));
        } else {
            EXPECT_EQ(error, "no error");
        }
        Step();
        EXPECT_EQ(SceneRoot().ChildList().size(), before + (*c.error ? 0 : 1));
    }
}

}  // namespace
}  // namespace tv
