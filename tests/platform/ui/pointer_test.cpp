/*
 * Drives taps, drags and the wheel through the input queue against canvases written in place, and
 * checks which element hears them. A TapCounter on a template's root collects the numbers that its
 * buttons' onClick passes, so the order of `taps` is the order of hits. ScrollTest builds on the
 * same fixture with a list of ten rows. Points are pixels of the 960 by 640 screen with y upwards;
 * a canvas's centre is {480, 320}, and here one layout unit is one pixel.
 */
#include "platform/ui/pointer.hpp"

#include <fmt/format.h>

#include "platform/content/reflect.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scroll_view.hpp"
#include "ui_test.hpp"

namespace tv {

/// Counts the taps that content sends it.
struct TapCounter final : Component {
    std::vector<int> taps;
    void Tap(int which) { taps.push_back(which); }
};
// Tap is named here because templates call it by text, as in `onClick: Tap(2)`. The call finds the
// counter on the root although the button sits on a child.
TV_COMPONENT(TapCounter, Component, Tap)

/// Notes, in each frame of a release, whether the pointer counted as over the UI, as map code would ask.
struct MapProbe final : Component {
    std::vector<bool> overUiAtRelease;
    void Update() override {
        if (input().PointerReleased()) overUiAtRelease.push_back(IsPointerOverUi());
    }
};

namespace {

class PointerTest : public UiTest {
protected:
    // Gives the live list, not a copy. The counter must sit on the root itself, as the result of
    // Get is used unchecked.
    std::vector<int>& Taps(const Ref<Object>& root) { return root->Get<TapCounter>()->taps; }
};

// Around {480, 320}, low spans x 380 to 580, high 430 to 530, icon 460 to 500 and glass 330 to
// 630. Later siblings lie on top, so glass would swallow the taps if it took the pointer.
constexpr const char* kStack = R"(
Canvas: {}
TapCounter: {}
children:
  low: {Rect: {size: 200}, Image: {}, Button: {onClick: Tap(1)}}
  high:
    Rect: {size: 100}
    Image: {}
    Button: {onClick: Tap(2)}
    children:
      label: {Text: {text: Go}}
      icon: {Rect: {size: 40}, Image: {}}
  glass: {Rect: {size: 300}, Image: {takesPointer: false}}
)";

TEST_F(PointerTest, ATapGoesToTheTopmostElementThatTakesThePointerAndUpToItsButton) {
    const Ref<Object> ui = MakeUi(kStack);
    Tap({480.f, 320.f});  // on the icon, within the upper button
    Tap({555.f, 320.f});  // on the lower button alone
    Tap({700.f, 320.f});  // on nothing
    EXPECT_EQ(Taps(ui), (std::vector{2, 1}));

    // A canvas sorted above takes it; one sorted below does not.
    const Ref<Object> cover = MakeUi("{Canvas: {sortingOrder: 5}, children: {sheet: {Rect: {size: 2000}, Image: {}}}}");
    Tap({480.f, 320.f});
    cover->Get<Canvas>()->sortingOrder = -1;
    Tap({480.f, 320.f});
    EXPECT_EQ(Taps(ui), (std::vector{2, 1, 2}));
}

TEST_F(PointerTest, AButtonThatIsNotInteractableTakesTheTapDoesNothingAndLooksGreyed) {
    const Ref<Object> ui = MakeUi(kStack);
    Button& high = *ui->Child("high")->Get<Button>();
    int fromCode = 0;
    high.clicked.Add(ui.get(), [&] { ++fromCode; });
    high.interactable = false;
    Press({480.f, 320.f});
    EXPECT_TRUE(IsPointerOverUi());
    EXPECT_FALSE(high.IsPressed());
    Release({480.f, 320.f});
    high.Click();
    EXPECT_EQ(Taps(ui), std::vector<int>{});

    RecordingPainter painter;
    ui->Get<Canvas>()->DrawOverlay(painter);
    // Shapes come in drawing order: 0 is the image of low, 1 the image of high.
    const RecordingPainter::Shape& frame = painter.shapes.at(1);
    EXPECT_TRUE(frame.paint.greyed);
    EXPECT_EQ(frame.paint.color, high.disabledColor);

    // Interactable again, it looks pressed while held, and both content and code hear the tap.
    high.interactable = true;
    Press({480.f, 320.f});
    painter = {};
    ui->Get<Canvas>()->DrawOverlay(painter);
    EXPECT_EQ(painter.shapes.at(1).paint.color, high.pressedColor);
    EXPECT_NEAR(painter.shapes.at(1).Bounds().Size().x, 100.f * high.pressedScale, 1e-3f);
    Release({480.f, 320.f});
    high.Click();
    EXPECT_EQ(Taps(ui), (std::vector{2, 2}));
    // One from the tap and one from Click. A call let through while the button was not
    // interactable would make it more.
    EXPECT_EQ(fromCode, 2);
}

TEST_F(PointerTest, ButtonsTakeTapsWhileTimeStandsStill) {
    const Ref<Object> ui = MakeUi(kStack);
    Time::SetScale(0.f);
    Step();
    Tap({480.f, 320.f});
    EXPECT_EQ(Taps(ui), std::vector{2});
    Time::SetScale(1.f);
}

TEST_F(PointerTest, TheMapHearsOfTheUiEvenInTheFrameInWhichATapClosedItsDialog) {
    const Ref<Object> ui = MakeUi(R"(
Canvas: {}
children:
  dialog:
    Rect: {size: 300}
    Visibility: {}
    children:
      close: {Rect: {size: 80}, Image: {}, Button: {onClick: Hide}}
      note: {Rect: {position: [0, 120], size: [300, 40]}, Text: {text: Not a button}}
)");
    const Ref<MapProbe> map = NewObject("map")->Add<MapProbe>();
    EXPECT_TRUE(IsPointerOverUi({480.f, 320.f}));
    // The dialog spans y 170 to 470, so this point lies inside it as well; having no Image of its
    // own, it does not count either.
    EXPECT_FALSE(IsPointerOverUi({480.f, 440.f}));  // text does not take the pointer
    EXPECT_FALSE(IsPointerOverUi({100.f, 100.f}));
    EXPECT_TRUE(IsPointerOverUi(*ui->Get<Canvas>(), {480.f, 320.f}));
    const Ref<Object> other = MakeUi("{Canvas: {}}");
    EXPECT_FALSE(IsPointerOverUi(*other->Get<Canvas>(), {480.f, 320.f}));

    Tap({480.f, 320.f});
    EXPECT_FALSE(ui->Child("dialog")->IsActiveSelf());
    Tap({480.f, 320.f});
    // The first release hides the dialog but must still count as over the UI, or map code would
    // act on a tap meant for the button. By the second tap nothing is left there.
    EXPECT_EQ(map->overUiAtRelease, (std::vector{true, false}));
}

class ScrollTest : public PointerTest {
protected:
    // The ten-space indent puts the generated rows under the last `children:` of the template, so
    // the two must change together. Doubled braces come out of the formatting as single ones.
    void SetUp() override {
        std::string rows;
        for (int i = 1; i <= 10; ++i)
            rows += fmt::format(
                "          row{0}: {{Rect: {{size: 50}}, Image: {{}}, Button: {{onClick: Tap({0})}}}}\n", i);
        ui_ = MakeUi(R"(
Canvas: {}
TapCounter: {}
children:
  list:
    Rect: {size: [300, 200]}
    Image: {}
    ScrollView: {content: rows, scrollbar: thumb}
    children:
      track:
        Rect: {anchorMin: [1, 0], anchorMax: 1, pivot: [1, 0.5], size: [8, 0]}
        children: {thumb: {Rect: {anchorMin: 0, anchorMax: 1, size: 0}, Image: {takesPointer: false}}}
      rows:
        Rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], size: 0}
        RowLayout: {vertical: true, fitContent: true, stretchChildren: true}
        children:
)" + rows);
        scroll_ = ui_->Child("list")->Get<ScrollView>().get();
    }
    // The content hangs from the list's top edge by its own top, so this is 0 at the start and
    // grows as the rows move up, to 500 - 200 = 300 at the end.
    float Scrolled() { return RectAt(ui_, "list/rows").position.y; }

    Ref<Object> ui_;
    ScrollView* scroll_ = nullptr;
};

TEST_F(ScrollTest, APressThatMovesScrollsAndTapsNothingWhileAShortOneTaps) {
    Tap({480.f, 395.f});  // the first row
    Press({480.f, 395.f});
    MoveTo({481.f, 400.f});
    MoveTo({481.f, 430.f});
    MoveTo({482.f, 455.f});
    EXPECT_NEAR(Scrolled(), 60.f, 1e-3f);  // with the pointer from where it was pressed
    // The list's top edge is at y 420, so at 455 the pointer has left it, yet the drag still
    // counts as over the UI. The first row has moved along to the same point and still must not be
    // tapped on release.
    EXPECT_TRUE(IsPointerOverUi());
    Release({482.f, 455.f});
    EXPECT_EQ(Taps(ui_), std::vector{1});

    // The rows show only within the list: what lies outside is clipped and cannot be tapped.
    scroll_->StopMovement();
    // After scrolling by 60, the sixth row would lie at y 200, below the list's bottom edge at
    // 220. Stopping the glide first keeps the rows where this sum puts them.
    Tap({480.f, 200.f});
    EXPECT_EQ(Taps(ui_), std::vector{1});
    RecordingPainter painter;
    ui_->Get<Canvas>()->DrawOverlay(painter);
    ExpectBoxNear(painter.lastClip, Box::Around(Vec2{0.f}, {300.f, 200.f}));
    EXPECT_EQ(painter.shapes.back().clips, 1);
}

TEST_F(ScrollTest, LetGoItGlidesSlowsAndStopsAtTheContentsEdge) {
    const auto fling = [&](float step) {
        Press({480.f, 300.f});
        for (int i = 1; i <= 3; ++i) MoveTo({480.f, 300.f + step * float(i)});
        Release({480.f, 300.f + step * 3.f});
    };
    fling(8.f);
    const float atRelease = Scrolled();
    Step();
    const float speed = scroll_->Velocity().y;
    EXPECT_GT(speed, 0.f);
    Step(10);
    EXPECT_LT(scroll_->Velocity().y, speed);
    Run(3.f);
    EXPECT_EQ(scroll_->Velocity(), Vec2{0.f});
    EXPECT_GT(Scrolled(), atRelease + 10.f);
    EXPECT_LT(Scrolled(), 300.f);

    fling(80.f);
    Run(3.f);
    EXPECT_NEAR(Scrolled(), 300.f, 1e-3f);  // ten rows of 50 in a window of 200
    EXPECT_EQ(scroll_->NormalizedPosition(), Vec2(0.f, 0.f));
    // The window shows 200 of 500, so the thumb takes 80 of the track's 200 and rests on its
    // bottom, y 220 to 300.
    ExpectBoxNear(RectAt(ui_, "list/track/thumb").ScreenBox(), {{622.f, 220.f}, {630.f, 300.f}});

    scroll_->SetNormalizedPosition({0.f, 1.f});
    Step();
    EXPECT_NEAR(Scrolled(), 0.f, 1e-3f);
    // The last fling left the pointer at y 540, above the list, so it is brought back before the
    // wheel turns.
    input().QueueMove({480.f, 320.f});
    input().QueueWheel(-1.f);
    Step();
    EXPECT_NEAR(Scrolled(), scroll_->wheelStep, 1e-3f);
}

}  // namespace
}  // namespace tv
