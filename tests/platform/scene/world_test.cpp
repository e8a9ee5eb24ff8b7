/*
 * Runs a world frame by frame and checks what it calls and in which order. Systems and components
 * append a line to one shared log as they are called, and the tests compare exactly what Take()
 * hands out and empties. Scenes are defined as content in SetUp and loaded by name, either at once
 * or at the end of a Step. The service test stands apart: it builds its own World in a block, so
 * that the order in which its services end can be read afterwards.
 */
#include "support/world_test.hpp"

#include <string>
#include <vector>

#include "platform/content/reflect.hpp"

namespace tv {
namespace {

std::vector<std::string> order;

/// Marks its place in the frame.
class Marker : public System {
public:
    explicit Marker(Phase phase) : System(phase) {}
    void Step() override { order.push_back("phase " + std::to_string(static_cast<int>(phase))); }
    void OnSceneChange() override { order.push_back("scene change " + std::to_string(static_cast<int>(phase))); }
};
template <Phase P>
struct MarkerAt : Marker {
    MarkerAt() : Marker(P) {}
};

class Framed : public Component {
public:
    // Create, start, destroy and load entries carry the object's name; the per-frame and
    // application entries do not, so tests can only count those.
    void OnCreate() override { order.push_back(object().name + " create"); }
    void Start() override {
        order.push_back(object().name + " start");
        if (object().name != "keeper") return;
        StartRoutine(Waiting());
        CallAfter(0.f, [] { order.push_back("call"); });
    }
    void Update() override { order.push_back("update"); }
    void LateUpdate() override { order.push_back("late"); }
    void OnDestroy() override { order.push_back(object().name + " destroy"); }
    void OnSceneLoaded(std::string_view scene) override {
        order.push_back(object().name + " loaded " + std::string(scene));
    }
    void OnApplicationPause(bool paused) override { order.push_back(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { order.push_back("quit"); }

    Routine Waiting() {
        co_await NextFrame();
        order.push_back("wait");
        co_await EndOfFrame();
        order.push_back("end of frame");
    }
};
TV_COMPONENT(Framed, Component)

class Worlds : public WorldTest {
protected:
    void SetUp() override {
        order.clear();
        Define("scenes/first", "children: {one: {Framed: {}}, two: {Framed: {}}}");
        Define("scenes/second", "children: {three: {Framed: {}}}");
    }
    std::vector<std::string> Take() { return std::exchange(order, {}); }
};

using testing::ElementsAre;

TEST_F(Worlds, AFrameRunsInTheDocumentedOrder) {
    // Provided in a jumbled order: the rising phase numbers expected below must come from the
    // phases, not from the order of registration.
    world_.Provide(std::make_shared<MarkerAt<Phase::Audio>>());
    world_.Provide(std::make_shared<MarkerAt<Phase::Input>>());
    world_.Provide(std::make_shared<MarkerAt<Phase::Tweens>>());
    world_.Provide(std::make_shared<MarkerAt<Phase::Drawing>>());
    world_.Provide(std::make_shared<MarkerAt<Phase::Animation>>());
    world_.Provide(std::make_shared<MarkerAt<Phase::Contacts>>());
    world_.Provide(std::make_shared<MarkerAt<Phase::Layout>>());
    world_.Provide(std::make_shared<MarkerAt<Phase::Agents>>());
    Ref<Object> keeper = NewObject("keeper");
    keeper->Add<Framed>();
    // The first frame runs Start, which begins the routine and the delayed call. Both show up in
    // the next frame, after update, even the call with a delay of 0.
    Step();
    // Both requests wait for the end of the frame: keeper still gets its update and late entries
    // before it is destroyed.
    keeper->Destroy();
    world_.LoadScene("second");
    Take();
    Step();
    EXPECT_THAT(Take(),
                ElementsAre("phase 0", "update", "wait", "call", "phase 1", "phase 2", "phase 3", "phase 4", "late",
                            "phase 5", "phase 6", "phase 7", "end of frame", "keeper destroy", "scene change 0",
                            "scene change 1", "scene change 2", "scene change 3", "scene change 4", "scene change 5",
                            "scene change 6", "scene change 7", "three create", "three loaded second"));
}

TEST_F(Worlds, ASceneChangeKeepsWhatAsksToStayAndTheLastRequestWins) {
    world_.LoadSceneNow("first");
    Ref<Object> one = FindNamed("one"), two = FindNamed("two");
    one->KeepAcrossScenes();
    EXPECT_THAT(Take(), ElementsAre("one create", "two create", "one loaded first", "two loaded first"));
    world_.LoadScene("first");
    world_.LoadScene("second");
    Step();
    EXPECT_EQ(world_.SceneName(), "second");
    EXPECT_TRUE(one);
    EXPECT_FALSE(two);
    EXPECT_THAT(Take(), ElementsAre("one start", "two start", "update", "update", "late", "late", "two destroy",
                                    "three create", "one loaded second", "three loaded second"));
    // Only the newcomer starts. The object that was kept started before the change and is not
    // started again, so two updates follow a single start.
    Step();
    EXPECT_THAT(Take(), ElementsAre("three start", "update", "update", "late", "late"));
}

TEST_F(Worlds, BrokenOrMissingScenesLeaveTheOldOneStanding) {
    world_.LoadSceneNow("first");
    Define("scenes/broken", "children: {bad: {Framed: {nothing: 1}}}");
    // The immediate load throws to its caller; the requested one below fails inside Step and is
    // logged as a fault instead.
    EXPECT_THROW(world_.LoadSceneNow("broken"), ContentError);
    world_.LoadScene("nowhere");
    Step();
    EXPECT_THAT(Log::TakeFaults(), ElementsAre(testing::HasSubstr("nowhere")));
    EXPECT_EQ(world_.SceneName(), "first");
    EXPECT_TRUE(FindNamed("two"));
}

TEST_F(Worlds, NoticesReachEveryLiveComponent) {
    world_.LoadSceneNow("first");
    FindNamed("two")->SetActive(false);
    Take();
    world_.NotifyPause(true);
    world_.NotifyPause(false);
    world_.NotifyQuit();
    // Two components exist but each notice is logged once, because one object was deactivated. No
    // Step has run, so notices do not wait for Start.
    EXPECT_THAT(Take(), ElementsAre("paused", "resumed", "quit"));
}

struct Counter {
    int uses = 0;
};
struct Unmade {
    explicit Unmade(int) {}
};
struct Named {
    explicit Named(std::vector<std::string>& ended, std::string name) : ended(ended), name(std::move(name)) {}
    ~Named() { ended.push_back(name); }
    std::vector<std::string>& ended;
    std::string name;
};

TEST(WorldServices, AreMadeOnFirstUseAndEndInReverseOrder) {
    // Declared outside the block because Named writes to it from its destructor, while the world
    // is being torn down.
    std::vector<std::string> ended;
    {
        Content content(ContentFolder());
        World world(content, 1);
        ++world.Use<Counter>().uses;
        EXPECT_EQ(world.Use<Counter>().uses, 1);
        EXPECT_EQ(world.TryUse<Named>(), nullptr);
        world.Provide(std::make_shared<Named>(ended, "first"));
        // The later service of a type answers Use, yet the earlier one lives on until the world
        // ends; otherwise it would head the list below.
        world.Provide(std::make_shared<Named>(ended, "second"));
        EXPECT_EQ(world.Use<Named>().name, "second");
        // Unmade has no default constructor, so it cannot be made on first use.
        EXPECT_THROW(world.Use<Unmade>(), std::exception);
    }
    EXPECT_THAT(ended, ElementsAre("second", "first"));
}

}  // namespace
}  // namespace tv
