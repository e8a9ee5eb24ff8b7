/*
 * Checks the chain of guided steps: which step may show, what its overlay covers, and when it
 * counts as done. A step shows only when it is the due one; tapping its highlight runs the step's
 * action and completes it. Completion lives in GameStatic and is shared by every Tutorials table,
 * while a table remembers for itself what it has already shown. That split is why several tests
 * ask the same table twice, or make a second one.
 */
#include <gmock/gmock.h>

#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect.hpp"
#include "progression/tutorials.hpp"
#include "state/game_static.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

/// A screen with one button on it, the guide's target, and the chain of a new player.
class TutorialTest : public WorldTest {
protected:
    void SetUp() override {
        // The state is global, so it is cleared both before and after a test; otherwise completed
        // steps would leak into the next one.
        GameStatic::Reset();
        world_.Use<Screen>().size = {960.f, 640.f};
        screen_ = Make("Canvas: {}\nchildren: {target: {Rect: {position: [200, -150], size: [80, 60]}}}");
        target_ = screen_->Child("target");
        Step();
    }
    void TearDown() override {
        GameStatic::Reset();
        WorldTest::TearDown();
    }

    std::vector<Ref<UITutorial>> Overlays() const { return FindAll<UITutorial>(); }
    /// Taps the highlighted rectangle of the one overlay, as a finger would.
    void TapHighlight() {
        // The tap goes to wherever the mask is now, so the tests also use this after the highlight
        // has moved. Steps follow the press and the release so that each is handled in frames of
        // its own.
        const std::vector<Ref<UITutorial>> overlays = Overlays();
        ASSERT_EQ(overlays.size(), 1u);
        const Vec2 at = overlays.front()->mask->ScreenCenter();
        Input& input = world_.Use<Input>();
        input.QueueMove(at);
        input.QueuePress(at);
        Step(2);
        input.QueueRelease(at);
        Step(2);
    }
    void Complete(int upTo) {
        // Marks steps 0 to upTo - 1, which leaves step upTo as the due one: Complete(5) makes step
        // 5 due. No overlay is shown and no action runs.
        for (int step = 0; step < upTo; ++step) GameStatic::Tutorials[static_cast<std::size_t>(step)] = 1;
    }

    Ref<Object> screen_, target_;
    int taps_ = 0;
    // Counts how often a step's action has run, which tells a completed step apart from one that
    // was also acted on.
    Action tap_ = [this] { ++taps_; };
};

TEST_F(TutorialTest, StepsComeInOrderOnceATableAndAreStoredByTheTap) {
    Tutorials hub;
    // Being refused does not use up the step's one showing: the same table shows step 1 further
    // down, once step 0 is done.
    hub.GetTutorial(1).Show(tap_, target_, Vec2{100.f});
    Step();
    EXPECT_THAT(Overlays(), testing::IsEmpty()) << "step 1 waits for step 0";

    hub.GetTutorial(0).Show(tap_, target_, Vec2{100.f});
    hub.GetTutorial(0).Show(tap_, target_, Vec2{100.f});
    Step();
    EXPECT_EQ(Overlays().size(), 1u) << "asked twice, shown once";
    EXPECT_FALSE(hub.GetTutorial(0).IsComplete());

    TapHighlight();
    EXPECT_EQ(taps_, 1);
    EXPECT_TRUE(hub.GetTutorial(0).IsComplete());
    EXPECT_THAT(Overlays(), testing::IsEmpty());

    // A table shows a step at most once; another scene's table offers it again while it is incomplete.
    hub.GetTutorial(1).Show(tap_, target_, Vec2{100.f});
    Step();
    EXPECT_EQ(Overlays().size(), 1u);
    // Removes the overlay without a tap, so the step has been shown but is still incomplete.
    Overlays().front()->object().Destroy();
    Step();
    hub.GetTutorial(1).Show(tap_, target_, Vec2{100.f});
    Step();
    EXPECT_THAT(Overlays(), testing::IsEmpty());
    Tutorials battle;
    battle.GetTutorial(1).Show(tap_, target_, Vec2{100.f});
    Step();
    EXPECT_EQ(Overlays().size(), 1u);
}

TEST_F(TutorialTest, TheBattlesLessonOpensAtOnceWithoutAnOverlay) {
    Complete(2);
    Tutorials battle;
    // With no target there is nothing to highlight, so the action runs without waiting for a tap
    // and the step is complete at once.
    battle.GetTutorial(2).Show(tap_, nullptr, Vec2{0.f});
    Step();
    EXPECT_EQ(taps_, 1);
    EXPECT_TRUE(Tutorials::IsComplete(2));
    EXPECT_THAT(Overlays(), testing::IsEmpty());
    EXPECT_EQ(Tutorials::DueStep(), 3);
}

TEST_F(TutorialTest, TheHighlightFollowsItsTargetAndStaysOnScreen) {
    Tutorials hub;
    hub.GetTutorial(0).Show(tap_, target_, Vec2{120.f, 100.f});
    Step(2);
    const Ref<UITutorial> overlay = Overlays().front();
    const Box at = overlay->Highlight();
    EXPECT_NEAR(at.Center().x, 200.f, 1.f);
    EXPECT_NEAR(at.Center().y, -150.f, 1.f);
    // The 80 by 60 target gets 10 on each side, which makes 100 by 80. The 120 by 100 handed to
    // Show is not the size used here.
    EXPECT_NEAR(at.Size().x, 100.f, 1.f) << "its target with a margin";
    EXPECT_NEAR(at.Size().y, 80.f, 1.f);
    // The shade lies all round the rectangle, up to the screen's edges.
    const Box screenBox = overlay->canvas->CanvasBox();
    // The canvas has y pointing up, so the top shade reaches from the highlight's upper edge to
    // the screen's. The bottom shade spans the full width.
    EXPECT_NEAR(overlay->shadeTop->Size().y, screenBox.max.y - at.max.y, 1.f);
    EXPECT_NEAR(overlay->shadeLeft->Size().x, at.min.x - screenBox.min.x, 1.f);
    EXPECT_NEAR(overlay->shadeBottom->Size().x, screenBox.Size().x, 1.f);

    Rect& rect = *target_->Get<Rect>();
    rect.position = {-100.f, 40.f};
    Step(2);
    EXPECT_NEAR(overlay->Highlight().Center().x, -100.f, 1.f);

    // Off the screen, the rectangle waits at its edge, whole, where it can still be tapped.
    rect.position = {5000.f, -5000.f};
    Step(2);
    const Box edge = overlay->Highlight();
    const Box screen = overlay->canvas->CanvasBox();
    EXPECT_NEAR(edge.max.x, screen.max.x, 1.f);
    EXPECT_NEAR(edge.min.y, screen.min.y, 1.f);
    TapHighlight();
    EXPECT_EQ(taps_, 1);
}

TEST_F(TutorialTest, ATargetThatHasGoneOnlyCompletesTheStep) {
    Tutorials hub;
    hub.GetTutorial(0).Show(tap_, target_, Vec2{100.f});
    Step();
    // The overlay outlives its target, and the tap then skips the action. The chain moves on
    // instead of leaving the player stuck on a step that cannot be done.
    target_->SetActive(false);
    Step();
    TapHighlight();
    EXPECT_EQ(taps_, 0);
    EXPECT_TRUE(Tutorials::IsComplete(0));
    EXPECT_THAT(Overlays(), testing::IsEmpty());
}

TEST_F(TutorialTest, TheWayBackToALessonLeavesItsStepDue) {
    Complete(5);
    Tutorials hub;
    // The list names the steps this way leads to, and it shows only if the due step is among them.
    hub.ShowWay({8}, tap_, target_, Vec2{100.f});
    Step();
    EXPECT_THAT(Overlays(), testing::IsEmpty()) << "step 5 is due, not 8";

    hub.ShowWay({5, 6}, tap_, target_, Vec2{100.f});
    hub.ShowWay({5, 6}, tap_, target_, Vec2{100.f});
    Step();
    EXPECT_EQ(Overlays().size(), 1u);
    TapHighlight();
    EXPECT_EQ(taps_, 1);
    // The tap ran the action but completed nothing, and showing the way did not spend step 5's own
    // showing in this table.
    EXPECT_EQ(Tutorials::DueStep(), 5);
    hub.GetTutorial(5).Show(tap_, target_, Vec2{100.f});
    Step();
    EXPECT_EQ(Overlays().size(), 1u) << "the step's own moment comes again";
}

TEST_F(TutorialTest, AShortStoredChainGrowsToTheWholeChain) {
    // Stands for a save with fewer steps than the chain has now. A step beyond its end reads as
    // incomplete, and the two finished steps make step 2 the due one.
    GameStatic::Tutorials = {1, 1};
    Tutorials hub;
    EXPECT_FALSE(hub.GetTutorial(30).IsComplete());
    // No frame runs after this call, so growing the chain and completing the step both happen
    // within the call itself.
    hub.GetTutorial(2).Show(tap_, nullptr, Vec2{0.f});
    EXPECT_EQ(GameStatic::Tutorials.size(), static_cast<std::size_t>(Tutorials::kSteps));
    EXPECT_TRUE(Tutorials::IsComplete(2));
}

}  // namespace
}  // namespace tv
