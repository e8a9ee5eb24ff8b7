/*
 * Checks the easing curves and the tweens and sequences that run on them, frame by frame in a test
 * world. The tests start tweens on objects, renderers, tintable graphics or plain values, advance
 * time with Run or Step, and compare the values reached at known moments. Callbacks made by Note
 * write into one list, which shows both that they ran and in which order. Frames last a sixtieth
 * of a second, so half a second is 30 of them.
 */
#include "platform/animation/tween.hpp"

#include <string>
#include <vector>

#include "platform/render/renderer.hpp"
#include "support/world_test.hpp"

namespace tv {
namespace {

using testing::ElementsAre;

/// A renderer that draws nothing, for its colour.
class Swatch final : public Renderer {
public:
    void Draw(Painter&) const override {}
};

/// A graphic that is tinted through the interface.
class Badge final : public Component, public Tintable {
public:
    Color tint;
    Color Tint() const override { return tint; }
    void SetTint(Color color) override { tint = color; }
};

class Tweens : public WorldTest {
protected:
    Ref<Object> thing = NewObject("thing");
    std::vector<std::string> calls;

    // The action holds a copy of the text but only a pointer to the fixture, so it must not run
    // after the test has ended.
    Action Note(std::string text) {
        return [this, text] { calls.push_back(text); };
    }
    /// Frames until `done` holds, at most ten seconds' worth.
    int FramesUntil(const std::function<bool()>& done) {
        // Steps before it asks, so the smallest answer is 1 even if `done` held from the
        // beginning. The result is -1 if it never holds.
        for (int frame = 1; frame <= 600; ++frame) {
            Step();
            if (done()) return frame;
        }
        return -1;
    }
};

TEST(Easing, EveryEaseRunsFromZeroToOneAndBends) {
    // Walks the enumeration by number up to InOutBounce, so an ease added after that one would not
    // be covered.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(Evaluate(ease, 0.f), 0.f) << i;
        EXPECT_EQ(Evaluate(ease, 1.f), 1.f) << i;
        // Progress outside 0 to 1 is clamped, so a late frame can't carry a value past its end.
        EXPECT_EQ(Evaluate(ease, -1.f), 0.f) << i;
        EXPECT_EQ(Evaluate(ease, 2.f), 1.f) << i;
    }
    // Worked by hand: InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and at 0.75 it is 1 - 0.0625.
    // InExpo at 0.5 is 2^-5. OutBounce first touches 1 at 1 / 2.75.
    const std::tuple<Ease, float, float> points[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::OutSine, 0.5f, 0.70710677f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::OutBounce, 1.f / 2.75f, 1.f}, {Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const auto& [ease, t, expected] : points) EXPECT_NEAR(Evaluate(ease, t), expected, 1e-5f) << int(ease);
    // Back and elastic eases leave the range between their ends on the way, so a setter must cope
    // with values beyond the target.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f);
}

TEST_F(Tweens, DelayAndDurationEndOnTheirFrameWithTheCallbackOnce) {
    Tween::Move(*thing, Vec3{4.f, 2.f, 1.f}, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnComplete(Note("done"));
    Run(0.25f);
    EXPECT_NEAR(thing->Position().x, 0.f, 1e-4f);
    Run(0.25f);
    EXPECT_NEAR(thing->Position().x, 2.f, 1e-4f);
    // Delay and duration make 0.75 s, or 45 frames. The two runs above used 30, which leaves 15.
    EXPECT_EQ(FramesUntil([&] { return !calls.empty(); }), 15);
    EXPECT_EQ(thing->Position(), Vec3(4.f, 2.f, 1.f));
    // A further second shows that the callback isn't repeated.
    Run(1.f);
    EXPECT_THAT(calls, ElementsAre("done"));
}

TEST_F(Tweens, LoopsRestartOrYoyoAndEndWhereTheLastPlayEnds) {
    Ref<Object> bouncer = NewObject("bouncer");
    Tween::MoveLocal(*thing, Vec3{1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete(Note("restart"));
    Tween::MoveLocal(*bouncer, Vec3{0.f, 2.f, 0.f}, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // Both are halfway through their second play. The restarting one has gone from 0 to 0.5 again,
    // while the yoyo is on its way from 2 back to 0.
    Run(0.75f);
    EXPECT_NEAR(thing->localPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(bouncer->localPosition.y, 1.f, 1e-4f);  // halfway back
    Run(0.25f);
    EXPECT_EQ(bouncer->localPosition.y, 0.f);
    // One second is two plays of three; OnComplete waits for the last play and is not called for
    // each loop.
    EXPECT_TRUE(calls.empty());
    Run(0.5f);
    EXPECT_THAT(calls, ElementsAre("restart"));
    EXPECT_EQ(thing->localPosition.x, 1.f);

    // A loop count of -1 runs until the tween is killed.
    Tween forever = Tween::Scale(*thing, 2.f, 0.2f).SetLoops(-1, LoopType::Yoyo);
    Run(10.f);
    EXPECT_TRUE(forever);
    // Kill stops the tween where it is, without moving the target to either end.
    const Vec2 held = thing->localScale;
    forever.Kill();
    Step();
    EXPECT_FALSE(forever);
    EXPECT_EQ(thing->localScale, held);
}

TEST_F(Tweens, SpeedBasedTweensTakeTheirDistanceOverTheSpeed) {
    thing->SetPosition(Vec3{1.f, 1.f, 0.f});
    // With SetSpeedBased the last number is a speed. From (1, 1) to (4, 5) is 5 units, which takes
    // 0.5 s or 30 frames; the 90 degrees at 180 a second take as long.
    Tween::Move(*thing, Vec2{4.f, 5.f}, 10.f).SetSpeedBased().OnComplete(Note("arrived"));  // 5 units at 10 a second
    Tween::RotateLocal(*thing, 90.f, 180.f).SetSpeedBased();
    EXPECT_EQ(FramesUntil([&] { return !calls.empty(); }), 30);
    EXPECT_EQ(thing->localRotation, 90.f);
}

TEST_F(Tweens, FromTweensJumpAtOnceAndReturn) {
    thing->SetLocalScale(Vec2{1.f, 1.f});
    // From makes the given value the start and the present one the end. The jump comes with the
    // call and does not wait for the delay.
    Tween::Scale(*thing, 0.2f, 0.25f).From().SetDelay(0.5f);
    EXPECT_EQ(thing->localScale, Vec2(0.2f));
    Run(0.75f);
    EXPECT_EQ(thing->localScale, Vec2(1.f));
}

TEST_F(Tweens, RotationsTakeTheShortWayUnlessToldToTurnBeyond) {
    Ref<Object> spinner = NewObject("spinner");
    thing->SetLocalRotation(350.f);
    // The short way from 350 to 10 is 20 degrees forward, so the angle passes 360 and ends at 370;
    // it is not wrapped back to 10.
    Tween::RotateLocal(*thing, 10.f, 1.f).SetEase(Ease::Linear);
    // Beyond360 takes the number as it stands and turns nearly a full circle, where the short way
    // would be one degree back.
    Tween::RotateLocal(*spinner, 359.f, 1.f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(thing->localRotation, 360.f, 1e-3f);
    EXPECT_NEAR(spinner->localRotation, 179.5f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(thing->localRotation, 370.f, 1e-3f);
    EXPECT_EQ(spinner->localRotation, 359.f);
}

TEST_F(Tweens, ColoursOfRenderersAndGraphicsAndPlainValues) {
    Ref<Swatch> swatch = thing->Add<Swatch>();
    Ref<Badge> badge = thing->Add<Badge>();
    swatch->color = {1.f, 0.f, 0.f, 1.f};
    Tween::Fade(*swatch, 0.f, 0.5f);
    Tween::Tint(*badge, Color{0.f, 0.f, 1.f, 0.5f}, 0.5f);
    std::vector<float> steps;
    Tween::Value(*thing, 10.f, 0.f, 0.1f, [&](float value) { steps.push_back(value); }).SetEase(Ease::Linear);
    Run(0.5f);
    // Fade changes the alpha alone and leaves the red as it was.
    EXPECT_EQ(swatch->color, (Color{1.f, 0.f, 0.f, 0.f}));
    EXPECT_EQ(badge->tint, (Color{0.f, 0.f, 1.f, 0.5f}));
    // A tenth of a second is 6 frames with one call each, and the rest of the run adds none. Read
    // backwards the values must rise, so they fell from 10 to 0.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_TRUE(std::is_sorted(steps.rbegin(), steps.rend()));
    EXPECT_EQ(steps.back(), 0.f);
}

TEST_F(Tweens, UnscaledTweensRunThroughAPause) {
    Ref<Object> paused = NewObject("paused");
    Time::SetScale(0.f);
    // Lets a frame pass at scale 0 first, so both tweens start inside the pause.
    Step();
    Tween::MoveLocal(*thing, Vec3{1.f, 0.f, 0.f}, 0.5f).SetUnscaled();
    Tween::MoveLocal(*paused, Vec3{1.f, 0.f, 0.f}, 0.5f);
    Run(1.f);
    EXPECT_EQ(thing->localPosition.x, 1.f);
    EXPECT_EQ(paused->localPosition.x, 0.f);
    Time::SetScale(1.f);
}

TEST_F(Tweens, SequencesPlaceTweensAndCallbacksOnOneTimeLine) {
    Ref<Object> left = NewObject("left"), right = NewObject("right"), flag = NewObject("flag");
    flag->SetLocalRotation(0.f);
    Ref<Object> owner = NewObject("owner");
    Sequence doors(*owner);
    doors.SetUnscaled();
    // The From tweens put their objects at the starting values while the sequence is being built,
    // before any frame has run.
    doors.Insert(0.f, Tween::MoveLocal(*left, Vec3{-6.f, 0.f, 0.f}, 0.75f).From().SetEase(Ease::InQuint))
        .Insert(0.f, Tween::MoveLocal(*right, Vec3{6.f, 0.f, 0.f}, 0.75f).From().OnComplete(Note("thud")))
        .Insert(0.f, Tween::RotateLocal(*flag, -15.f, 0.75f).From().SetDelay(1.f).SetEase(Ease::OutBounce))
        .AppendInterval(1.f)
        .InsertCallback(0.5f, Note("half"))
        .OnComplete(Note("load"));
    EXPECT_EQ(left->localPosition.x, -6.f);
    Time::SetScale(0.f);
    Step();
    std::vector<int> frames;
    // Starts at 2 because the Step above was frame 1. It stops early once all three callbacks have
    // come.
    for (int frame = 2; frame <= 180 && calls.size() < 3; ++frame) {
        const std::size_t before = calls.size();
        Step();
        if (calls.size() > before) frames.push_back(frame);
        if (frame == 59) {
            EXPECT_EQ(flag->localRotation, -15.f);  // its delay still runs
        }
    }
    Time::SetScale(1.f);
    EXPECT_THAT(calls, ElementsAre("half", "thud", "load"));
    EXPECT_THAT(frames, ElementsAre(30, 45, 165));  // 0.5 s, 0.75 s and 2.75 s in
    EXPECT_EQ(left->localPosition.x, 0.f);
    EXPECT_EQ(flag->localRotation, 0.f);
    // A handle turns false once its sequence has completed.
    EXPECT_FALSE(doors);
}

TEST_F(Tweens, AppendAndJoinFollowEachOtherAndLoopingRunsEachCallbackOncePerLoop) {
    Sequence steps(*thing);
    steps.Append(Tween::MoveLocal(*thing, Vec3{1.f, 0.f, 0.f}, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::Scale(*thing, 3.f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("tick"))
        .Append(Tween::MoveLocal(*thing, Vec3{1.f, 2.f, 0.f}, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnComplete(Note("end"));
    Run(0.25f);
    EXPECT_NEAR(thing->localPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(thing->localScale.x, 2.f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(thing->localPosition.y, 1.f, 1e-4f);
    Run(0.5f);  // into the second loop, which starts from the first loop's start
    EXPECT_NEAR(thing->localPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(thing->localPosition.y, 0.f, 1e-4f);
    // Brings the time to 2.25 s, past the end of both loops.
    Run(1.f);
    EXPECT_THAT(calls, ElementsAre("tick", "tick", "end"));
    EXPECT_EQ(thing->localPosition, Vec3(1.f, 2.f, 0.f));
}

TEST_F(Tweens, TweensSurviveDeactivationAndEndSilentlyWithTheirTargetOrOwner) {
    Ref<Object> owner = NewObject("owner");
    Ref<Object> doomed = NewObject("doomed");
    // An inactive object's tween still runs and still calls back.
    thing->SetActive(false);
    Tween::MoveLocal(*thing, Vec3{1.f, 0.f, 0.f}, 0.5f).OnComplete(Note("moved"));
    // The callback belongs to `owner` and is dropped with it, though the tween's target lives on.
    Tween::MoveLocal(*thing, Vec3{1.f, 0.f, 0.f}, 0.5f).OnComplete(*owner, Note("owned"));
    Tween gone = Tween::MoveLocal(*doomed, Vec3{1.f, 0.f, 0.f}, 0.5f).OnComplete(Note("gone"));
    Step();
    doomed->Destroy();
    owner->Destroy();
    Run(1.f);
    EXPECT_THAT(calls, ElementsAre("moved"));
    EXPECT_EQ(thing->localPosition.x, 1.f);
    EXPECT_FALSE(gone);
}

TEST_F(Tweens, CallbacksMayDestroyAndKillAnythingThemselvesIncluded) {
    Ref<Object> other = NewObject("other");
    Tween::MoveLocal(*other, Vec3{1.f, 0.f, 0.f}, 1.f).OnComplete(Note("other"));
    Tween::MoveLocal(*thing, Vec3{1.f, 0.f, 0.f}, 0.1f).OnComplete([&] {
        // Destroys the target from inside the callback of its own tween.
        thing->Destroy();
        EXPECT_EQ(Tween::KillAll(*thing), 0);  // itself has ended already
        // With `true` the tween is finished instead of dropped: its target jumps to the end value
        // and its callback runs, which is the "other" in the list.
        EXPECT_EQ(Tween::KillAll(*other, true), 1);
        // A tween started on an object that is already destroyed must never complete.
        Tween::MoveLocal(*thing, Vec3{5.f, 0.f, 0.f}, 0.1f).OnComplete(Note("never"));
    });
    Sequence chain(*NewObject("chain"));
    // Both callbacks sit at 0.1 s. The kill in the first has to keep the second from running,
    // although it is due on the same frame.
    chain.AppendInterval(0.1f).AppendCallback([&] { chain.Kill(); }).AppendCallback(Note("after kill"));
    Run(1.f);
    EXPECT_THAT(calls, ElementsAre("other"));
    EXPECT_FALSE(thing);
    EXPECT_EQ(other->localPosition.x, 1.f);
}

TEST_F(Tweens, KillAllTakesTheTweensOfAnObjectAndItsComponents) {
    Ref<Swatch> swatch = thing->Add<Swatch>();
    Tween::Fade(*swatch, 0.f, 1.f);
    Tween::MoveLocal(*thing, Vec3{1.f, 0.f, 0.f}, 1.f).OnComplete(Note("moved"));
    Sequence nested(*NewObject("elsewhere"));
    nested.Append(Tween::Scale(*thing, 2.f, 1.f).OnComplete(Note("scaled")));
    Step();
    // Counts the fade on the component, the move on the object and the scale inside a sequence
    // owned by another object.
    EXPECT_EQ(Tween::KillAll(*thing, true), 3);
    EXPECT_THAT(calls, ElementsAre("moved", "scaled"));
    EXPECT_EQ(swatch->color.a, 0.f);
    EXPECT_EQ(thing->localScale, Vec2(2.f));
    // The sequence outlives the tween that was taken from it.
    EXPECT_TRUE(nested);
}

}  // namespace
}  // namespace tv
