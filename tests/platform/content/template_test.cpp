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

    void Poke(int by) { poked += by; }
};
TV_COMPONENT(Sample, Component, id, speed, label, size, target, other, onDone, spawn, list, mask, Poke)

using Templates = WorldTest;

TEST_F(Templates, ExtendsMergesMapsKeyByKeyAndReplacesListsAndRemovesWithATilde) {
    Define("test/_base", R"(
tag: Soldier
with: {id: 7}
Sample: {id: $id, speed: 2, label: "unit ${id}", list: [1, 2, 3]}
children:
  body: {scale: 2, Sample: {label: body}}
  cape: {Sample: {}}
)");
    Ref<Object> unit = Make(R"(
extends: test/_base
with: {id: 50001}
Sample: {list: [9], speed: ~}
children:
  cape: ~
  body: {position: [1, 2]}
)");
    const Sample& sample = *unit->Get<Sample>();
    EXPECT_EQ(sample.id, 50001);
    EXPECT_EQ(sample.label, "unit 50001");
    EXPECT_EQ(sample.speed, 1.f);
    EXPECT_EQ(sample.list, std::vector<int>{9});
    EXPECT_EQ(unit->tag, "Soldier");
    ASSERT_EQ(unit->ChildList().size(), 1u);
    const Object& body = *unit->Child("body");
    EXPECT_EQ(body.localScale, Vec2(2.f));
    EXPECT_EQ(body.localPosition, Vec3(1.f, 2.f, 0.f));
    EXPECT_EQ(body.Get<Sample>()->label, "body");
}

TEST_F(Templates, ReferencesPointIntoEachCopyAndTheNearestWins) {
    const Template pair = Define("test/pair", R"(
children:
  left:
    Sample: {target: head, other: right, onDone: right.Poke(3)}
    children: {head: {}}
  right: {Sample: {target: ..}}
  head: {}
)");
    Ref<Object> first = pair.Instantiate(), second = pair.Instantiate();
    const Sample& left = *second->Child("left")->Get<Sample>();
    EXPECT_EQ(left.target, second->Child("left/head"));
    EXPECT_EQ(left.other, second->Child("right")->Get<Sample>());
    EXPECT_EQ(second->Child("right")->Get<Sample>()->target, second);
    left.onDone();
    EXPECT_EQ(second->Child("right")->Get<Sample>()->poked, 3);
    EXPECT_EQ(first->Child("right")->Get<Sample>()->poked, 0);
}

}  // namespace
}  // namespace tv
