#include <cstdlib>

#include "platform/animation/animator.hpp"
#include "platform/content/reflect.hpp"
#include "platform/input/input.hpp"
#include "platform/locale/texts.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/navigation/walkable_area.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "support/world_test.hpp"
#include "utils/sound_manager.hpp"
#include "utils/toast.hpp"

namespace tv {

/// Hears the knight's blows beside its walker.
class BlowCounter final : public Component {
public:
    int blows = 0;
    void EventAttack() { ++blows; }
};

TV_COMPONENT(BlowCounter, Component, EventAttack)

namespace {

/// The first field as the game loads it, on a 16:9 screen with silent audio, in English.
class FieldTest : public WorldTest {
protected:
    FieldTest() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        world_.Use<Screen>().size = {1280.f, 720.f};
        texts().SetLanguage(Language::English);
        world_.LoadSceneNow("boot");
        Step();
        knight = FindNamed("knight");
        animator = knight->Get<Animator>();
    }

    void Tap(Vec2 screenPoint) {
        input().QueuePress(screenPoint);
        Step();
        input().QueueRelease(screenPoint);
        Step();
    }
    static Vec2 OnScreen(Vec2 worldPoint) { return Camera::Main()->WorldToScreen(worldPoint); }
    static Vec2 Feet(const Object& object) { return Vec2(object.Position()); }

    Ref<Object> knight;
    Ref<Animator> animator;
};

TEST_F(FieldTest, TheFieldPlaysItsOwnTune) {
    const Ref<SoundGroup> music = SoundManager::instance()->currentMusic;
    ASSERT_TRUE(music);
    EXPECT_EQ(music->identifier, "boot");
    EXPECT_EQ(music->mAudio->clip->path, "music/demo");
}

TEST_F(FieldTest, TheKnightWalksRoundTheRockAndSwingsOnceWhereItArrives) {
    const Ref<BlowCounter> counter = knight->Add<BlowCounter>();
    const Ref<WalkableArea> lane = WalkableArea::Current();
    ASSERT_TRUE(lane && lane->holes.size() == 1);
    const NavMesh rock(lane->holes[0], {});
    const Vec2 rockMiddle = Vec2(FindNamed("rock")->Position());
    ASSERT_TRUE(rock.Contains(rockMiddle));  // the boulder is drawn where its hole is
    // Straight behind the rock as seen from the knight, so that the straight way would cross it.
    const Vec2 start = Feet(*knight);
    const Vec2 behind{rockMiddle.x + 2.4f, start.y};

    // Legs of a walk: to behind the rock, and back towards where it came from, facing the other way.
    const struct {
        Vec2 to;
        float facing;
    } legs[] = {{behind, 1.f}, {{start.x + 0.5f, start.y + 0.3f}, -1.f}};
    int expectedBlows = 0;
    for (const auto& leg : legs) {
        Tap(OnScreen(leg.to));
        bool walked = false;
        for (int frame = 0; frame < 60 * 10 && !animator->IsInState("attack"); ++frame) {
            Step();
            ASSERT_FALSE(rock.Contains(Feet(*knight)))
                << "in the rock at " << Feet(*knight).x << ", " << Feet(*knight).y;
            walked = walked || animator->IsInState("walk");
            if (animator->IsInState("walk")) {
                EXPECT_EQ(knight->localScale.x > 0.f, leg.facing > 0.f);
            }
        }
        EXPECT_TRUE(walked);
        EXPECT_NEAR(Distance(Feet(*knight), leg.to), 0.f, 0.01f);
        Run(1.f);  // the swing plays out
        EXPECT_EQ(counter->blows, ++expectedBlows);
        EXPECT_TRUE(animator->IsInState("idle"));
    }
}

TEST_F(FieldTest, ATapDuringTheSwingWaitsForItsEnd) {
    const Vec2 start = Feet(*knight);
    Tap(OnScreen(start));  // where it stands: it swings at once
    Step(3);
    ASSERT_TRUE(animator->IsInState("attack"));
    const Vec2 there = start + Vec2{-1.f, 0.2f};
    Tap(OnScreen(there));
    EXPECT_LT(Distance(Feet(*knight), start), 1e-3f);  // no sliding through the blow
    Run(2.5f);
    EXPECT_NEAR(Distance(Feet(*knight), there), 0.f, 0.01f);
}

TEST_F(FieldTest, TheLanguageButtonSwitchesEveryTextAtOnceAndSaysSo) {
    const Ref<Text> hint = FindNamed("hint")->Get<Text>();
    const Ref<Object> button = FindNamed("language");
    const Ref<Text> label = button->Child("label")->Get<Text>();
    EXPECT_EQ(hint->text, "Tap the grass to walk there");
    EXPECT_EQ(label->text, "Tiếng Việt");

    const Vec2 feet = Feet(*knight);
    const struct {
        std::string hint, label, toast;
    } switches[] = {{"Chạm vào bãi cỏ để đi tới đó", "English", "Đã chuyển sang tiếng Việt"},
                    {"Tap the grass to walk there", "Tiếng Việt", "Switched to English"}};
    for (const auto& expected : switches) {
        Tap(button->Get<Rect>()->ScreenCenter());
        EXPECT_EQ(hint->text, expected.hint);
        EXPECT_EQ(label->text, expected.label);
        const Ref<Toast> toast = FindAll<Toast>().back();
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->txtMessage->text, expected.toast);
    }
    Run(1.f);
    EXPECT_LT(Distance(Feet(*knight), feet), 1e-3f);  // the taps on the button never reached the field
    EXPECT_TRUE(animator->IsInState("idle"));
}

}  // namespace
}  // namespace tv
