#include <string>
#include <vector>

#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

std::vector<std::string> journal;

/// Writes every hook into the journal under its object's name.
class Recorder : public Component {
public:
    std::string note;
    int hits = 0;

    void OnCreate() override { Write("create"); }
    void OnEnable() override { Write("enable"); }
    void Start() override { Write("start"); }
    void Update() override { Write("update"); }
    void LateUpdate() override { Write("late"); }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override { Write("destroy"); }
    void OnSceneLoaded(std::string_view scene) override { Write("loaded " + std::string(scene)); }
    void Hit(int amount) { hits += amount; }

    void Write(const std::string& hook) { journal.push_back(object().name + " " + hook); }
};
TV_COMPONENT(Recorder, Component, note, hits, Hit)

class LifeCycle : public WorldTest {
protected:
    void SetUp() override { journal.clear(); }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using testing::ElementsAre;

TEST_F(LifeCycle, CreationAndEnableRunAtOnceInFileOrderAndStartWaitsForTheFrame) {
    Make(R"(
name: a
Recorder: {}
children:
  b: {Recorder: {}}
  c: {active: false, Recorder: {}}
)");
    EXPECT_THAT(Take(), ElementsAre("a create", "a enable", "b create", "b enable"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("a start", "b start", "a update", "b update", "a late", "b late"));
}

TEST_F(LifeCycle, DestructionWaitsForTheFrameEndAndTakesTheChildren) {
    Ref<Object> top = Make("{name: a, Recorder: {}, children: {b: {Recorder: {}}}}");
    Ref<Object> child = top->Child("b");
    Step();
    Take();
    top->Destroy();
    EXPECT_TRUE(top);
    Step();
    EXPECT_THAT(Take(), ElementsAre("a update", "b update", "a late", "b late", "a disable", "b disable", "a destroy",
                                    "b destroy"));
    EXPECT_FALSE(top);
    EXPECT_FALSE(child);
}

}  // namespace
}  // namespace tv
