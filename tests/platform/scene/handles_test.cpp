/*
 * Checks the handles that refer to objects and components: lookups by type, including interfaces
 * that aren't components, and what a handle reads as once its target is gone. The small classes
 * supply the shapes needed, such as a component whose interface lies at an unusual offset, or one
 * that uses a handle every frame. Destruction takes effect in a step of the world, so a test steps
 * before it expects handles to be empty.
 */
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/signal.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

// Deliberately not a Component, so finding it means crossing from a component to another of its
// bases.
struct Shout {
    virtual ~Shout() = default;
    virtual int Loudness() const = 0;
};

class Loud : public Component, public Shout {
public:
    int Loudness() const override { return 3; }
};

/// Reaches through a handle every frame, whether or not its target is still there.
class Reacher : public Component {
public:
    Ref<Object> target;
    int reached = 0;

    void Update() override {
        // The value is dropped on purpose: reaching through an empty handle is what raises the
        // fault, and it leaves the hook before the count goes up.
        target->name;
        ++reached;
    }
};

template <int N>
struct Padding {
    // Pushes the Shout base that follows it further back for each N: 8 bytes for N = 0, 384 bytes
    // for N = 47.
    char bytes[8 * (N + 1)] = {};
};

/// Many classes, so that lookups by type meet more of them than they keep answers for, each with its interface at
/// a place of its own.
template <int N>
class Numbered : public Component, public Padding<N>, public Shout {
public:
    int Loudness() const override { return N; }
};
// Added ahead of Numbered, so a lookup for Shout has to pass over a component that lacks it.
template <int N>
class Quiet : public Component {};

using Handles = WorldTest;

TEST_F(Handles, LookUpsByTypeFindInterfacesAndBasesOfEveryClass) {
    std::vector<Ref<Object>> objects;
    // The fold over the comma operator runs in order of N, so objects[n] holds Quiet<n> first and
    // Numbered<n> second. The checks below rely on both positions.
    [&]<int... N>(std::integer_sequence<int, N...>) {
        ((objects.push_back(NewObject("numbered")), objects.back()->Add<Quiet<N>>(),
          objects.back()->Add<Numbered<N>>()),
         ...);
    }
    (std::make_integer_sequence<int, 48>{});
    for (int pass = 0; pass < 2; ++pass) {  // the second reads the kept answers
        for (int n = 0; n < static_cast<int>(objects.size()); ++n) {
            const Object& object = *objects[static_cast<std::size_t>(n)];
            Component& numbered = *object.ComponentList()[1];
            const Ref<Shout> shout = object.Get<Shout>();
            ASSERT_TRUE(shout);
            // The interface doesn't start where the component does, so dynamic_cast supplies the
            // address that a kept answer must also give.
            EXPECT_EQ(shout.get(), dynamic_cast<Shout*>(&numbered));
            EXPECT_EQ(shout->Loudness(), n);
            EXPECT_EQ(object.Get<Component>().get(), object.ComponentList()[0].get());
            EXPECT_FALSE(object.Get<Loud>());
            EXPECT_EQ(ComponentCast<const Shout>(static_cast<const Component*>(&numbered)), shout.get());
        }
    }
}

TEST_F(Handles, ADestroyedThingReadsAsNoneEverywhereAndItsSlotReuseRevivesNothing) {
    Ref<Object> doomed = NewObject("doomed");
    Ref<Loud> loud = doomed->Add<Loud>();
    Ref<Shout> shout = loud->object().Get<Shout>();
    std::vector<Ref<Object>> kept{doomed};
    int heard = 0;
    Signal<> signal;
    signal.Add(loud.get(), std::function<void()>([&] { ++heard; }));
    const std::function<bool()> closure = [doomed] { return static_cast<bool>(doomed); };

    doomed->SetActive(false);
    EXPECT_TRUE(doomed && loud && shout);  // Deactivation is not destruction.
    EXPECT_EQ(shout->Loudness(), 3);
    doomed->Destroy();
    Step();
    // New objects of the same make give the freed slots a chance to be taken again; the old
    // handles must not start to point at them.
    for (int i = 0; i < 50; ++i) NewObject("reuser")->Add<Loud>();
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(loud);
    EXPECT_FALSE(shout);
    EXPECT_FALSE(kept[0]);
    EXPECT_FALSE(closure());
    // The listener was added with the component as its owner, so raising the signal after that
    // owner is gone must not call it.
    signal();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(loud.As<Shout>().get(), nullptr);
}

TEST_F(Handles, UsingAMissingTargetEndsOnlyThatHookWithAFault) {
    Ref<Reacher> broken = NewObject("broken")->Add<Reacher>();
    Ref<Reacher> fine = NewObject("fine")->Add<Reacher>();
    fine->target = NewObject("there");
    Step(2);
    // Its target was never set, so Update stops at the first use in both frames. Even so, only one
    // fault is expected below.
    EXPECT_EQ(broken->reached, 0);
    EXPECT_EQ(fine->reached, 2);
    const auto faults = Log::TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], testing::HasSubstr("Reacher"));
    EXPECT_THAT(faults[0], testing::HasSubstr("missing"));
}

}  // namespace
}  // namespace tv
