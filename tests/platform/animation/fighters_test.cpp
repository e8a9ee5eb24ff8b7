// The fighters of every rig: the same states and events, landing on the same beat, keying only their rig's parts.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/animation/animator.hpp"
#include "platform/animation/controller.hpp"
#include "platform/content/reflect.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Filled by MoveEars and read by the test body. It is a global because the component is created
// from content text, so the test has no constructor through which to hand it a list. The test
// clears it before each move.
std::vector<std::string> said;
// The frame that counts as 0 in the notes. The test sets it to the coming frame before stepping,
// so the frame on which a move starts is noted as "0 start".
std::uint64_t since = 0;

/// Writes down each move's event with the frame it came on.
class MoveEars final : public Component {
public:
    void OnAnimationStart() { Note("start"); }
    void OnAnimationEnd() { Note("end"); }
    void EventAttack() { Note("EventAttack"); }
    void TriggerAttack2() { Note("TriggerAttack2"); }
    void TriggerAttack3() { Note("TriggerAttack3"); }
    void TriggerSkill1() { Note("TriggerSkill1"); }
    void TriggerSkill2() { Note("TriggerSkill2"); }
    void TriggerSkill3() { Note("TriggerSkill3"); }
    void EventDeadComplete(int pool) { Note(fmt::format("EventDeadComplete({})", pool)); }

    // Puts the frame first and the event second, so one string comparison checks both the event
    // and its timing, as in "20 EventAttack".
    void Note(const std::string& what) { said.push_back(fmt::format("{} {}", Time::Frame() - since, what)); }
};
TV_COMPONENT(MoveEars, Component, OnAnimationStart, OnAnimationEnd, EventAttack, TriggerAttack2, TriggerAttack3,
             TriggerSkill1, TriggerSkill2, TriggerSkill3, EventDeadComplete)

/// The parts that the drawings of each rig may have; `blink` is the closed eyes that every face hides.
struct Rig {
    const char* name;
    std::set<std::string> parts;
};
const Rig kRigs[] = {
    {"biped",
     {"wing-back", "wing-front", "tail", "cape", "leg-back", "arm-back", "offhand", "leg-front", "body", "head", "jaw",
      "arm-front", "weapon"}},
    {"giant",
     {"wing-back", "wing-front", "tail", "cape", "leg-back", "arm-back", "offhand", "leg-front", "body", "head", "jaw",
      "arm-front", "weapon"}},
    {"beast",
     {"wing-back", "tail", "hind-back", "fore-back", "body", "hind-front", "fore-front", "head", "jaw", "wing-front",
      "arm-back", "rider", "rider-head", "arm-front", "weapon"}},
    {"crawler",
     {"legs-back-a", "legs-back-b", "arm-back", "tail", "body", "head", "jaw", "legs-front-a", "legs-front-b",
      "arm-front"}},
    {"blob", {"arm-back", "body", "head", "crest", "arm-front", "weapon"}},
    {"flyer", {"wing-back", "tail", "arm-back", "legs", "body", "head", "jaw", "wing-front", "arm-front", "weapon"}},
};

// GoogleTest finds this by argument lookup, which is why it sits in the namespace of Rig. Failures
// then print the rig's name instead of the raw bytes of the struct.
void PrintTo(const Rig& rig, std::ostream* out) {
    *out << rig.name;
}

class Fighters : public WorldTest, public testing::WithParamInterface<Rig> {
protected:
    std::string Controller() const { return fmt::format("rigs/{}-fighter", GetParam().name); }
};

TEST_P(Fighters, EveryMoveStartsLandsOnTheBeatAndEndsAndTheDeathEndsInThePool) {
    Ref<Object> unit = Make(fmt::format("Animator: {{controller: {}}}\nMoveEars: {{}}\n", Controller()));
    Ref<Animator> fighter = unit->Get<Animator>();
    Step();
    // The frame on which a state's last event is due. A clip of 0.8 s gives ceil(48 - 0.001) - 1 =
    // 47. The small subtraction keeps a product such as 48.000002 from being rounded up to 49.
    const auto length = [&](const char* state) {
        const AnimatorController& rig = *fighter->controller;
        return static_cast<int>(std::ceil(rig.layers[0].states[rig.FindState(0, state)].clip->length * 60.f - 1e-3f)) -
               1;
    };

    // Trigger, state, event and its frame: blows land 0.35 s in, power moves 0.5 s in. A clip's first frame plays
    // its first sixtieth of a second, so an event at T comes ceil(T * 60) - 1 frames after the start.
    const struct {
        const char *trigger, *state, *event;
        // Counted from the start frame: 0.35 s gives 21 - 1 = 20, and 0.5 s gives 30 - 1 = 29.
        int lands;
    } moves[] = {
        {"atk1", "attack", "EventAttack", 20},     {"atk2", "atk2", "TriggerAttack2", 20},
        {"atk3", "atk3", "TriggerAttack3", 20},    {"skill1", "skill1", "TriggerSkill1", 29},
        {"skill2", "skill2", "TriggerSkill2", 29}, {"skill3", "skill3", "TriggerSkill3", 29},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.trigger);
        said.clear();
        fighter->SetTrigger(move.trigger);
        // SetTrigger only asks for the move. The following Step plays its first frame, hence the +
        // 1.
        since = Time::Frame() + 1;
        Step();
        EXPECT_EQ(fighter->CurrentState(), move.state);
        // Long enough for the move to finish and for the controller to go back to idle by itself.
        // ElementsAre also fails on a doubled or an extra event.
        Run(1.2f);
        EXPECT_THAT(said, ElementsAre("0 start", fmt::format("{} {}", move.lands, move.event),
                                      fmt::format("{} end", length(move.state))));
        EXPECT_EQ(fighter->CurrentState(), "idle");
    }

    // The death is expected to note nothing but its completion: no start, no end, and no second
    // completion within the 2.5 s. The 0 is the pool argument that the clip passes.
    said.clear();
    fighter->SetTrigger("dead");
    since = Time::Frame() + 1;
    Run(2.5f);
    EXPECT_THAT(said, ElementsAre(fmt::format("{} EventDeadComplete(0)", length("die"))));
}

TEST_P(Fighters, ClipsKeyOnlyTheirRigsPartsAndLoopWithoutASeam) {
    const Asset<AnimatorController> fighter = LoadAsset<AnimatorController>(Controller());
    const Asset<AnimatorController> biped = LoadAsset<AnimatorController>("rigs/biped-fighter");
    std::vector<std::string> states, bipedStates;
    for (const auto& state : fighter->layers[0].states) states.push_back(state.name);
    for (const auto& state : biped->layers[0].states) bipedStates.push_back(state.name);
    // The names must match in order too, not just as a set. The biped is the yardstick, so its own
    // run of this test compares it with itself.
    EXPECT_THAT(states, ElementsAreArray(bipedStates));
    ASSERT_EQ(fighter->parameters.size(), biped->parameters.size());

    for (const Clip& clip : fighter->library->clips) {
        SCOPED_TRACE(clip.name);
        for (const Clip::Track& track : clip.tracks) {
            // Besides the rig's own parts, a track may key the closed eyes or ".", which names the
            // animated object itself and not a part.
            EXPECT_TRUE(GetParam().parts.contains(track.target) || track.target == "blink" || track.target == ".")
                << track.target;
        }
        if (!clip.loop) continue;
        // Samples lie row after row, with one value per track in each row. With 3 tracks and 5
        // rows, `last` is 12, and track 1 compares sample 1 with sample 13.
        const std::size_t columns = clip.tracks.size(), last = (clip.Rows() - 1) * columns;
        for (std::size_t column = 0; column < columns; ++column) {
            // A looping clip has to end on the pose it began with, or the part would jump at each
            // wrap.
            EXPECT_NEAR(clip.samples[column], clip.samples[last + column], 1e-3f) << clip.tracks[column].target;
        }
    }
}

// The rig's name becomes the suffix of the test's name, so it must hold only letters, digits and
// underscores. The part names with hyphens would not do here.
INSTANTIATE_TEST_SUITE_P(Rigs, Fighters, testing::ValuesIn(kRigs),
                         [](const testing::TestParamInfo<Rig>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tv
