/*
 * Runs small hand-written clips through the animator and checks state changes, event frames,
 * posing, layers and the errors for broken rigs. The clips move the parts of a unit made from text
 * and call methods on its components by name; those components write frame, event and state into a
 * shared list. At 60 frames a second the expected frame numbers follow from the clip times. Frame
 * 1 already shows time 1/60, so an event at 0.25 seconds falls on frame 15 and the end of a
 * half-second clip on frame 30.
 */
#include "platform/animation/animator.hpp"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Kept outside the components because they are created from the template and a test has no other
// place to collect from them. SetUp empties it, since it outlives a test.
std::vector<std::string> heard;
std::uint64_t firstFrame = 0;

/// Writes down each event with its frame and the state current while it ran.
class ClipEars final : public Component {
public:
    void OnAnimationStart() { Note("start"); }
    void EventAttack() { Note("attack"); }
    void OnAnimationEnd() { Note("end"); }
    void EventDeadComplete(int pool) { Note(fmt::format("dead {}", pool)); }

    // The state is read while the event runs. That is how "end swing" shows that the end event
    // comes before the move back to idle.
    void Note(const std::string& what) {
        heard.push_back(fmt::format("{} {} {}", Time::Frame() - firstFrame, what, Get<Animator>()->CurrentState()));
    }
};
// Registers the methods under the names the clips use. EventDeadComplete takes an argument, which
// the clip gives in brackets: 7 in the fall clip.
TV_COMPONENT(ClipEars, Component, OnAnimationStart, EventAttack, OnAnimationEnd, EventDeadComplete)

/// A second component that hears one of the events.
class AttackEar final : public Component {
public:
    void EventAttack() { heard.push_back("attack heard twice"); }
};
TV_COMPONENT(AttackEar, Component, EventAttack)

constexpr const char* kClips = R"(
idle:
  length: 1
  loop: true
  parts:
    arm: {rotation: {0: 0, 0.5: 10, 1: 0}}
swing:
  length: 0.5
  parts:
    arm: {rotation: {0: [0, linear], 0.5: 90}}
    body: {y: {0: [0, linear], 0.5: 10}}
  events: [0 OnAnimationStart, 0.25 EventAttack, end OnAnimationEnd]
fall:
  length: 0.5
  parts:
    body: {rotation: {0: [0, linear], 0.5: 90}}
  events: [end EventDeadComplete(7)]
lift:
  length: 1
  parts:
    arm: {rotation: {0: 60}}
)";

// A transition with "if" tests a parameter, "on" takes a trigger, and "after 1" waits for one full
// play of the clip. The "any" entry can leave whichever state is current. Only swing takes hit,
// and the walk state reuses the idle clip at double speed. The arms layer starts at weight 0, so
// it has no effect until a test raises it.
constexpr const char* kController = R"(
clips: test/clips
parameters: {run: bool, atk1: trigger, dead: trigger, hit: trigger, lift: trigger, pace: float}
layers:
  base:
    start: idle
    any: [fall on dead]
    states:
      idle: {clip: idle, go: [walk if run, swing on atk1, lifted on lift blend 0.5]}
      walk: {clip: idle, speed: 2, go: [idle if !run]}
      swing: {clip: swing, go: [idle after 1, idle on hit]}
      fall: fall
      lifted: lift
  arms:
    weight: 0
    start: empty
    states:
      empty: {go: [raised if pace > 0.5]}
      raised: lift
)";

class Animators : public WorldTest {
protected:
    void SetUp() override {
        heard.clear();
        content_.Add("test/clips", kClips);
        content_.Add("test/fighter", kController);
        unit = Make(R"(
name: unit
Animator: {controller: test/fighter}
ClipEars: {}
children:
  body:
    children:
      arm: {rotation: 30}
)");
        animator = unit->Get<Animator>();
        arm = unit->Descendant("arm");
        body = unit->Descendant("body");
        // Taken after the unit is made, so the first step of a test is frame 1.
        firstFrame = Time::Frame();
    }

    Ref<Object> unit, arm, body;
    Ref<Animator> animator;
};

TEST_F(Animators, BoolsAndTriggersMoveBetweenStatesAndATriggerWaitsUntilItIsConsumed) {
    Step();
    EXPECT_TRUE(animator->IsInState("idle"));
    animator->SetBool("run", true);
    Step();
    EXPECT_EQ(animator->CurrentState(), "walk");
    animator->SetBool("run", false);
    Step();
    EXPECT_EQ(animator->CurrentState(), "idle");

    // An unknown trigger is ignored and does not throw.
    animator->SetTrigger("no such trigger");
    animator->SetTrigger("hit");  // nothing in idle takes it
    Run(1.f);
    animator->SetTrigger("atk1");
    Step();
    EXPECT_EQ(animator->CurrentState(), "idle");  // the waiting hit ended the swing after its first frame
    // Three single steps, 60 frames of waiting and one more step make 64. The swing begins, fires
    // its start event and is ended by the hit within that step.
    EXPECT_THAT(heard, ElementsAre("64 start swing"));
}

TEST_F(Animators, EventsFireOnTheirFramesWhileTheirStateIsCurrent) {
    const Ref<AttackEar> second = unit->Add<AttackEar>();  // every component that has the method hears it
    animator->SetTrigger("atk1");
    Run(0.5f);
    EXPECT_THAT(heard, ElementsAre("1 start swing", "15 attack swing", "attack heard twice", "30 end swing"));
    second->Remove();
    EXPECT_EQ(animator->CurrentState(), "idle");

    animator->SetTrigger("dead");
    Run(1.f);
    animator->SetTrigger("dead");  // already dead: the any-state transition does not enter it again
    Run(1.f);
    // The fall starts after 30 frames and lasts 30 more, so it ends on frame 60. The second
    // trigger would have added another entry had it started the fall again.
    EXPECT_THAT(
        heard, ElementsAre("1 start swing", "15 attack swing", "attack heard twice", "30 end swing", "60 dead 7 fall"));
    EXPECT_EQ(animator->CurrentState(), "fall");
}

TEST_F(Animators, AnInterruptedClipFiresNoMoreEvents) {
    animator->SetTrigger("atk1");
    Run(0.2f);
    animator->SetTrigger("dead");
    Run(1.f);
    // The swing is cut off after 12 frames, before its blow on frame 15. The fall then ends at 12
    // + 30 = 42.
    EXPECT_THAT(heard, ElementsAre("1 start swing", "42 dead 7 fall"));
}

TEST_F(Animators, SpeedZeroHoldsTheClipAndItsEvents) {
    animator->SetTrigger("atk1");
    Run(0.1f);
    const float held = arm->localRotation;
    animator->speed = 0.f;
    Run(2.f);
    EXPECT_EQ(arm->localRotation, held);
    EXPECT_THAT(heard, ElementsAre("1 start swing"));
    animator->speed = 1.f;
    Run(0.15f);
    // 6 frames played, 120 held and 9 played make frame 135, but the clip itself has only reached
    // its 15th frame.
    EXPECT_THAT(heard, ElementsAre("1 start swing", "135 attack swing"));
}

TEST_F(Animators, SwitchingOffResetsStatesParametersAndWeights) {
    animator->SetBool("run", true);
    animator->SetLayerWeight(1, 1.f);
    animator->SetTrigger("atk1");
    // Run is listed before atk1 in idle, so the unit walks, and nothing in walk takes atk1. The
    // trigger is therefore still waiting when the unit is switched off.
    Step(2);
    unit->SetActive(false);
    unit->SetActive(true);
    // The start state is back at once, before any frame has run.
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_FALSE(animator->GetBool("run"));
    EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
    Step();
    EXPECT_EQ(animator->CurrentState(), "idle");  // the trigger went with the rest
}

TEST_F(Animators, ClipsPoseFromTheRestAndWhatTheyStopKeyingGoesBack) {
    const float rest = body->localPosition.y;
    Run(0.5f);
    EXPECT_NEAR(arm->localRotation, 40.f, 1e-3f);  // rest 30, keyed 10 on top
    animator->SetTrigger("atk1");
    // One frame short of the clip's end, so the linear move has covered 29 of 30 parts: 0.1 less
    // 0.1 / 30. At the very end the state would already have changed.
    Run(0.5f - 1.f / 60.f);
    EXPECT_NEAR(body->localPosition.y, rest + 0.1f - 0.1f / 30.f, 1e-4f);  // 10 units of art, a frame short
    Run(0.1f);
    // Idle has no key for the body, so it returns to its rest exactly, without a rounding error.
    EXPECT_EQ(body->localPosition.y, rest);

    animator->SetFloat("pace", 1.f);
    animator->SetLayerWeight(1, 0.5f);
    Step();
    EXPECT_EQ(animator->CurrentState(1), "raised");
    const float half = arm->localRotation - 30.f;  // halfway from the idle's few degrees to 60
    // Idle turns the arm by 0 to 10 and lift by 60, so the halfway value lies between 30 and 35
    // wherever idle happens to be.
    EXPECT_GE(half, 30.f);
    EXPECT_LE(half, 35.f);
    animator->SetLayerWeight(1, 1.f);
    Step();
    // At full weight the upper layer replaces the lower one instead of adding to it: rest 30 plus
    // 60.
    EXPECT_NEAR(arm->localRotation, 90.f, 1e-3f);
    // With the arms layer silent again, the same pose is reached in the base layer through its
    // half-second blend.
    animator->SetLayerWeight(1, 0.f);
    animator->SetTrigger("lift");
    Run(0.25f);
    const float fading = arm->localRotation - 30.f;  // halfway through the crossfade
    EXPECT_GE(fading, 30.f);
    EXPECT_LE(fading, 35.f);
    Run(0.5f);
    EXPECT_NEAR(arm->localRotation, 90.f, 1e-3f);
}

TEST_F(Animators, TheBipedFighterLandsItsBlowAndEndsItsFallLyingDown) {
    Ref<Object> knight = Make(R"(
Animator: {controller: rigs/biped-fighter}
ClipEars: {}
children:
  body: {children: {head: {}, arm-front: {children: {weapon: {}}}}}
  leg-front: {}
)");
    Ref<Animator> fighter = knight->Get<Animator>();
    // Counts afresh for this unit. The unit from SetUp is in the world too, but it stays in idle,
    // whose clip has no events.
    firstFrame = Time::Frame();
    fighter->SetBool("run", true);
    Run(1.f);
    EXPECT_EQ(fighter->CurrentState(), "walk");
    fighter->SetTrigger("atk1");
    Run(1.f);
    EXPECT_EQ(fighter->CurrentState(), "walk");
    fighter->SetTrigger("dead");
    Run(2.f);
    // These frames pin the timing of the rig: the blow lands 20 frames after the attack starts,
    // and the fall takes 90 frames from the trigger after frame 120. Retiming its clips means
    // changing them here.
    EXPECT_THAT(heard, ElementsAre("61 start attack", "81 attack attack", "102 end attack", "210 dead 0 die"));
    EXPECT_GT(knight->Child("body")->localRotation, 80.f);
}

TEST_F(Animators, BrokenRigsNameTheirFileAndLine) {
    // The number in a message is the line within the text, counted from 1. In the first case the
    // parameter x is undeclared as well, and the unknown state is what gets reported. The last
    // case points into the clip file, where the mistake is, and not into the controller.
    const std::pair<const char*, const char*> cases[] = {
        {"clips: test/clips\nparameters: {}\nlayers:\n  base:\n    states:\n      idle: {clip: idle, go: [nowhere if "
         "x]}\n",
         ":6: unknown state 'nowhere'"},
        {"clips: test/clips\nparameters: {run: bool}\nlayers:\n  base:\n    states:\n      a: {clip: idle, go: [a on "
         "run]}\n",
         ":6: 'on' takes a trigger"},
        {"clips: test/clips\nparameters: {}\nlayers:\n  base:\n    states:\n      a: {clip: idle, go: [a]}\n",
         ":6: a transition needs"},
        {"clips: test/clips\nparameters: {}\nlayers:\n  base:\n    states:\n      a: {clip: walk}\n",
         ":6: unknown clip 'walk'"},
        {"clips: test/nothing\nparameters: {}\nlayers: {}\n", ":1: unknown clips 'test/nothing'"},
        {"clips: test/clumsy\nparameters: {}\nlayers: {}\n", "test/clumsy.yaml:4: unknown channel 'wobble'"},
    };
    content_.Add("test/clumsy", "a:\n  length: 1\n  parts:\n    arm: {wobble: {0: 1}}\n");
    for (int i = 0; const auto& [yaml, message] : cases) {
        // A path of its own for each case, so no case can meet the content of an earlier one.
        const std::string path = fmt::format("test/broken{}", i++);
        content_.Add(path, yaml);
        try {
            Make(fmt::format("Animator: {{controller: {}}}", path));
            // Reached only when nothing was thrown. The message tells which case was accepted by
            // mistake.
            ADD_FAILURE() << message;
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(message));
        }
    }
}

}  // namespace
}  // namespace tv
