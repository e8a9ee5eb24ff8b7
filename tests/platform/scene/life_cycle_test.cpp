/*
 * Checks the order in which hooks run through creation, frames, activation and destruction, and
 * that objects may be destroyed, deactivated or swapped out with their scene from inside a
 * callback. Components write their hooks into one shared journal, and the tests take it and
 * compare it with an exact list. Because taking it also empties it, each comparison covers what
 * happened since the last one. The closing test crosses every harmful deed with every route by
 * which a callback can arrive.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/animation/tween.hpp"
#include "platform/content/reflect.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics/collider.hpp"
#include "platform/scene/signal.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

// Global so that components made from content can reach it without being handed anything. It
// outlives a test, so the fixture clears it first.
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
    // Hands over the entries and leaves the journal empty, so a call whose result is ignored
    // serves to discard earlier entries.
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
    // Each object is created and enabled before the next one begins. The inactive c gets neither
    // hook.
    EXPECT_THAT(Take(), ElementsAre("a create", "a enable", "b create", "b enable"));
    Step();
    // Hooks go in rounds over all the objects: every start, then every update, then every late
    // update.
    EXPECT_THAT(Take(), ElementsAre("a start", "b start", "a update", "b update", "a late", "b late"));
}

TEST_F(LifeCycle, DestructionWaitsForTheFrameEndAndTakesTheChildren) {
    Ref<Object> top = Make("{name: a, Recorder: {}, children: {b: {Recorder: {}}}}");
    Ref<Object> child = top->Child("b");
    Step();
    // Drops the entries of creation and of the first frame, so the list below holds the last frame
    // alone.
    Take();
    top->Destroy();
    EXPECT_TRUE(top);
    Step();
    // Destroy was called before this frame, yet both objects still run it in full. Then all are
    // disabled before any is destroyed, the parent ahead of its child each time.
    EXPECT_THAT(Take(), ElementsAre("a update", "b update", "a late", "b late", "a disable", "b disable", "a destroy",
                                    "b destroy"));
    EXPECT_FALSE(top);
    EXPECT_FALSE(child);
}

/// Looks for the other recorder while it is made, before that one's creation hook.
class Seeker : public Component {
public:
    bool sawRecorder = false, sawTag = false;
    void OnCreate() override {
        sawRecorder = static_cast<bool>(Find<Recorder>());
        sawTag = static_cast<bool>(FindWithTag("Monster"));
        journal.push_back("seek");
    }
};
TV_COMPONENT(Seeker, Component)

TEST_F(LifeCycle, SearchesSeeActiveObjectsBeforeTheirCreationHook) {
    Ref<Object> top = Make(R"(
children:
  seeker: {Seeker: {}}
  hidden: {active: false, tag: Monster}
  later: {tag: Monster, Recorder: {}}
)");
    const Seeker& seeker = *top->Child("seeker")->Get<Seeker>();
    EXPECT_TRUE(seeker.sawRecorder);
    EXPECT_TRUE(seeker.sawTag);
    // 'hidden' has the same tag and stands earlier in the file, but being inactive it is passed
    // over, which also makes the count below 1.
    EXPECT_EQ(FindWithTag("Monster"), top->Child("later"));
    EXPECT_EQ(FindAllWithTag("Monster").size(), 1u);
    // 'seek' comes before 'later create', so the seeker found the recorder before that one's
    // creation hook had run.
    EXPECT_THAT(Take(), ElementsAre("seek", "later create", "later enable"));
}

TEST_F(LifeCycle, StartRunsOnceAndDisabledComponentsAreCreatedButNotEnabled) {
    Ref<Object> top = Make("{name: a, Recorder: {enabled: false}}");
    EXPECT_THAT(Take(), ElementsAre("a create"));
    Step();
    // A disabled component takes no part in the frame, and its start is held back rather than
    // lost: it comes after SetEnabled below.
    EXPECT_THAT(Take(), ElementsAre());
    top->Get<Recorder>()->SetEnabled(true);
    Step();
    top->SetActive(false);
    top->SetActive(true);
    Step();
    // Two enables but one start: switching the object off and on again goes straight back to
    // updates.
    EXPECT_THAT(Take(), ElementsAre("a enable", "a start", "a update", "a late", "a disable", "a enable", "a update",
                                    "a late"));
}

TEST_F(LifeCycle, ActivationFollowsEveryParentAndRemovalWaitsForTheFrameEnd) {
    Ref<Object> top = Make("{name: a, children: {b: {children: {c: {Recorder: {}}}}}}");
    Ref<Object> c = top->Child("b/c");
    top->Child("b")->SetActive(false);
    EXPECT_FALSE(c->IsActive());
    // IsActiveSelf is the object's own switch, which nobody touched; IsActive also asks every
    // parent.
    EXPECT_TRUE(c->IsActiveSelf());
    top->SetActive(false);
    // b is on again, but its parent a is still off, so c stays inactive until a is switched back
    // as well.
    top->Child("b")->SetActive(true);
    EXPECT_FALSE(c->IsActive());
    top->SetActive(true);
    EXPECT_TRUE(c->IsActive());
    Ref<Recorder> recorder = c->Get<Recorder>();
    recorder->Remove();
    EXPECT_TRUE(recorder);
    Step();
    EXPECT_FALSE(recorder);
    EXPECT_TRUE(c);
    // Four switches of the parents gave only one disable and one enable, because the hooks follow
    // the combined state of c: it changes when b goes off and when a comes back, not in between.
    // The removed component still runs its frame before it is disabled and destroyed.
    EXPECT_THAT(Take(), ElementsAre("c create", "c enable", "c disable", "c enable", "c start", "c update", "c late",
                                    "c disable", "c destroy"));
}

/// Does one harmful thing when its method is called, by whatever route.
class Actor : public Component, public ContactListener {
public:
    enum class Deed { Destroy, Deactivate, ChangeScene };
    Deed deed = Deed::Destroy;
    int after = 0;  ///< Steps of the routine that ran after the deed.

    void Act() {
        switch (deed) {
            case Deed::Destroy: object().Destroy(); break;
            case Deed::Deactivate: object().SetActive(false); break;
            case Deed::ChangeScene: world().LoadScene("quiet"); break;
        }
    }
    // Gives signals a method to bind by pointer, whereas Act is reached by its name.
    void Listen() { Act(); }
    void OnTriggerEnter(Collider&) override { Act(); }
    Routine Acting() {
        co_await NextFrame();
        // The deed may stop this very routine, but the code runs on to the next wait. So the count
        // reaches 1 after a deactivation, and the second increment is never reached.
        Act();
        ++after;
        co_await NextFrame();
        ++after;
    }
    void OnDisable() override { journal.push_back("disabled"); }
};
// Act is listed here so that delayed calls, Send, clip events and buttons can find it by its name.
TV_COMPONENT(Actor, Component, Act)

TEST_F(LifeCycle, DestructionDeactivationAndSceneChangeAreSafeFromEveryKindOfCallback) {
    Define("scenes/quiet", "children: {calm: {}}");
    content_.Add("test/acting-clips", "act: {length: 1, events: [0.05 Act]}");
    content_.Add("test/acting", "clips: test/acting-clips\nparameters: {}\nlayers: {base: {states: {act: act}}}");
    enum class Route { Routine, DelayedCall, Send, Signal, Tween, Event, Contact, Arrival, Tap };
    constexpr int kActors = 3;  // each acts in the same walk of its system, which must not lose the next one
    // Three deeds by nine routes make 27 rounds, each starting from a freshly loaded scene.
    for (const Actor::Deed deed : {Actor::Deed::Destroy, Actor::Deed::Deactivate, Actor::Deed::ChangeScene}) {
        for (const Route route : {Route::Routine, Route::DelayedCall, Route::Send, Route::Signal, Route::Tween,
                                  Route::Event, Route::Contact, Route::Arrival, Route::Tap}) {
            SCOPED_TRACE(testing::Message()
                         << "deed " << static_cast<int>(deed) << " route " << static_cast<int>(route));
            world_.LoadSceneNow("quiet");
            // After the round, an object named 'calm' can thus only come from a scene loaded
            // during it, which is how a scene change is told from a plain destruction.
            FindNamed("calm")->name = "stale";  // A new scene brings a new one.
            if (route == Route::Arrival) Make("WalkableArea: {outline: [[-5, -5], [5, -5], [5, 5], [-5, 5]]}");
            // Empty for the other routes, so it also decides below whether an actor gets a button.
            const Ref<Object> canvas = route == Route::Tap ? Make("Canvas: {}") : nullptr;
            Signal<> signal;
            std::vector<Ref<Actor>> actors;
            for (int i = 0; i < kActors; ++i) {
                // Doubled braces are fmt's escape for single ones. Buttons are 80 wide and start
                // 100 apart, so button 1 spans 100 to 180 and the tap at 100 * 1 + 40 = 140 hits
                // its middle.
                const std::string button = fmt::format(
                    "Rect: {{anchorMin: 0, anchorMax: 0, pivot: 0, position: [{}, 0], size: 80}}\n"
                    "Image: {{}}\nButton: {{onClick: Act}}\n",
                    100 * i);
                const Ref<Object> actorObject =
                    Define(fmt::format("test/actor{}-{}", static_cast<int>(route), i),
                           std::string("Actor: {}\n") +
                               (route == Route::Event ? "Animator: {controller: test/acting}\n" : "") +
                               (route == Route::Contact ? "BoxCollider: {isTrigger: true}\n" : "") +
                               (route == Route::Arrival ? "NavAgent: {}\n" : "") + (canvas ? button : ""))
                        .Instantiate(canvas);
                const Ref<Actor> actor = actorObject->Get<Actor>();
                actor->deed = deed;
                actors.push_back(actor);
                // Bound in every round, not just for the signal route, because the signal is
                // raised once more at the end.
                signal.Add(actor.get(), &Actor::Listen);
            }
            // Setting up may have written entries of its own; only those caused by the deeds
            // should be counted.
            Take();
            for (const Ref<Actor>& actor : actors) {
                switch (route) {
                    case Route::Routine: actor->StartRoutine(actor->Acting()); break;
                    case Route::DelayedCall: actor->CallAfter(0.f, "Act"); break;
                    case Route::Send: EXPECT_TRUE(actor->object().Send("Act")); break;
                    case Route::Tween:
                        Tween::Value(*actor, 0.f, 1.f, 0.05f, [](float) {}).OnComplete([actor] { actor->Act(); });
                        break;
                    case Route::Arrival: {
                        NavAgent& agent = *actor->Get<NavAgent>();
                        agent.destinationReached.Add(actor.get(), &Actor::Listen);
                        // A short walk inside the area made above, so that the agent arrives
                        // within the few frames stepped below.
                        agent.SetDestination({0.1f, 0.f});
                        break;
                    }
                    case Route::Signal:
                    case Route::Event:
                    case Route::Contact:
                    case Route::Tap: break;  // all at once, below, or by what they carry
                }
            }
            if (route == Route::Signal) signal();
            // Made after the actors and left at the same place, so that its collider meets all of
            // their triggers.
            if (route == Route::Contact) NewObject("unit")->Add<BoxCollider>();
            if (route == Route::Tap) Step();  // the buttons are laid out and drawn before anyone taps them
            for (int i = 0; route == Route::Tap && i < kActors; ++i) {
                const Vec2 point{100.f * i + 40.f, 40.f};
                // Press and release are queued for separate frames, so the button sees a full tap.
                input().QueuePress(point);
                Step();
                input().QueueRelease(point);
                Step();
            }
            // These frames must be enough for the slower routes: the tween and the clip event are
            // due after 0.05 seconds, and the agent has to arrive.
            Step(6);
            for (const Ref<Actor>& actor : actors) {
                if (deed == Actor::Deed::Deactivate) {
                    ASSERT_TRUE(actor);
                    EXPECT_FALSE(actor->object().IsActive());
                    // Only the routine route runs Acting, so for the others the count never moves.
                    EXPECT_EQ(actor->after, route == Route::Routine ? 1 : 0);
                } else {
                    EXPECT_FALSE(actor);
                }
            }
            if (deed != Actor::Deed::Deactivate) {
                // Read as 'calm is there exactly when the scene was changed': after a destruction,
                // just the renamed one is left.
                EXPECT_EQ(deed == Actor::Deed::ChangeScene, static_cast<bool>(FindNamed("calm")));
            }
            // One entry for each of the three actors: none was skipped when an earlier one acted,
            // and none was disabled twice.
            EXPECT_THAT(Take(), ElementsAre("disabled", "disabled", "disabled"));
            // Raises the signal at listeners that are destroyed or inactive by now, then runs a
            // frame, to show that neither does harm.
            signal();
            Step();
        }
    }
}

}  // namespace
}  // namespace tv
