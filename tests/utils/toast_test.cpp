#include "utils/toast.hpp"

#include "platform/content/reflect.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/time.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/text.hpp"
#include "support/world_test.hpp"
#include "utils/loading_dialog.hpp"
#include "utils/pointer_utils.hpp"

namespace tv {

class TapCounter final : public Component {
public:
    int taps = 0;
    void Count() { ++taps; }
};

TV_COMPONENT(TapCounter, Component, Count)

namespace {

/// A screen of the design size under a main camera, and a button in its bottom left corner that counts the taps
/// that reach it.
class ScreenWidgetsTest : public WorldTest {
protected:
    ScreenWidgetsTest() {
        world_.Use<Screen>().size = {960.f, 640.f};
        Step();  // lays the board out
    }

    void Tap(Vec2 point) {
        input().QueuePress(point);
        Step();
        input().QueueRelease(point);
        Step();
    }
    /// Of the toast's background and text.
    static std::pair<float, float> Alphas(const Toast& toast) {
        return {toast.imgBG->color.a, toast.txtMessage->color.a};
    }

    const Ref<Object> camera = Make("tag: MainCamera\nposition: [2, 3]\nCamera: {}\n");
    const Ref<Object> board = Make(
        "Canvas: {}\nTapCounter: {}\n"
        "children:\n  button: {Rect: {anchorMin: 0, anchorMax: 0, pivot: 0, size: 200}, Image: {}, Button: {onClick: "
        "Count}}\n");
    const Vec2 corner{50.f, 50.f};
};

TEST_F(ScreenWidgetsTest, ToastsFadeInStandAndGoInGameTime) {
    Utils::ShowToast("Not enough gold");
    Utils::ShowToast("", 480, 50);  // an empty one still shows its box
    const std::vector<Ref<Toast>> toasts = FindAll<Toast>();
    ASSERT_EQ(toasts.size(), 2u);
    const Toast &first = *toasts[0], &second = *toasts[1];
    EXPECT_EQ(first.object().Position(), (Vec3{2, 4, 0}));  // a unit above the camera's middle
    EXPECT_EQ(second.object().Position(), first.object().Position());
    EXPECT_EQ(first.canvas->size, (Vec2{800, 50}));
    EXPECT_EQ(second.canvas->size, (Vec2{480, 50}));
    EXPECT_EQ(first.txtMessage->text, "Not enough gold");
    EXPECT_EQ(Alphas(first), std::pair(0.f, 0.f));

    Run(0.5f);
    EXPECT_GT(Alphas(first).first, 0.2f);
    EXPECT_LT(Alphas(first).first, 1.f);
    EXPECT_EQ(Alphas(first), Alphas(second));  // shown together, they fade together
    Run(0.55f);
    EXPECT_EQ(Alphas(first), std::pair(1.f, 1.f));
    input().QueueMove(first.canvas->ScreenCenter());
    Run(0.1f);
    EXPECT_EQ(Alphas(first), std::pair(1.f, 1.f));
    EXPECT_FALSE(PointerUtils::IsPointerOverGameObject());  // a toast lets taps through to what lies below
    EXPECT_TRUE(PointerUtils::IsPointerOverGameObject(corner));

    Time::SetScale(0.f);
    Run(3.f);
    EXPECT_EQ(FindAll<Toast>().size(), 2u);
    Time::SetScale(1.f);
    Run(0.5f);
    EXPECT_LT(Alphas(first).first, 1.f);
    Run(0.55f);
    EXPECT_TRUE(FindAll<Toast>().empty());
}

TEST_F(ScreenWidgetsTest, TheWaitSpinnerTurnsAndTakesEveryTapWhileItShows) {
    Tap(corner);
    ASSERT_EQ(board->Get<TapCounter>()->taps, 1);

    const Ref<Object> spinner = Template::Load("ui/WaitSpinner").Instantiate();
    const Ref<Object> beads = spinner->Child("beads");
    spinner->SetActive(true);
    Time::SetScale(0.f);  // it turns while the game is paused too
    Run(0.25f);
    EXPECT_NEAR(beads->localRotation, 90.f, 2.f);
    Run(1.f);
    EXPECT_NEAR(beads->localRotation, 90.f, 2.f);  // round again
    Time::SetScale(1.f);
    for (const Vec2 point : {corner, Vec2{480.f, 320.f}, Vec2{959.f, 639.f}}) {
        EXPECT_TRUE(PointerUtils::IsPointerOverGameObject(point));
        Tap(point);
    }
    EXPECT_EQ(board->Get<TapCounter>()->taps, 1);

    spinner->SetActive(false);
    EXPECT_EQ(Tween::KillAll(*beads), 0);  // no turn is left behind
    Tap(corner);
    EXPECT_EQ(board->Get<TapCounter>()->taps, 2);
    spinner->SetActive(true);
    EXPECT_EQ(beads->localRotation, 0.f);
    Run(0.5f);
    EXPECT_NEAR(beads->localRotation, 180.f, 2.f);
}

}  // namespace
}  // namespace tv
