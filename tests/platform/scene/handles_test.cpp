#include <functional>

#include "platform/scene/signal.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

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
        target->name;
        ++reached;
    }
};

using Handles = WorldTest;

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
    for (int i = 0; i < 50; ++i) NewObject("reuser")->Add<Loud>();
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(loud);
    EXPECT_FALSE(shout);
    EXPECT_FALSE(kept[0]);
    EXPECT_FALSE(closure());
    signal();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(loud.As<Shout>().get(), nullptr);
}

TEST_F(Handles, UsingAMissingTargetEndsOnlyThatHookWithAFault) {
    Ref<Reacher> broken = NewObject("broken")->Add<Reacher>();
    Ref<Reacher> fine = NewObject("fine")->Add<Reacher>();
    fine->target = NewObject("there");
    Step(2);
    EXPECT_EQ(broken->reached, 0);
    EXPECT_EQ(fine->reached, 2);
    const auto faults = Log::TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_THAT(faults[0], testing::HasSubstr("Reacher"));
    EXPECT_THAT(faults[0], testing::HasSubstr("missing"));
}

}  // namespace
}  // namespace tv
