/*
 * Drives a slider and a text field with simulated pointer, text and key input and checks the
 * values and looks that result. The canvases are built from content, whose controls name Changed
 * and Submitted as their callbacks, and a counter on the canvas object records how often these
 * run. Typed input is queued and takes effect in a Step. The pointer positions assume a 960 x 640
 * screen with the control in its middle.
 */
#include <cmath>

#include "platform/content/reflect.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text_input.hpp"
#include "ui_test.hpp"

namespace tv {

/// Counts what content tells it.
struct ControlEvents final : Component {
    int changes = 0, submits = 0;
    void Changed() { ++changes; }
    void Submitted() { ++submits; }
};
TV_COMPONENT(ControlEvents, Component, Changed, Submitted)

namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, ASliderFollowsThePointerAlongItselfAndShowsItsValue) {
    const Ref<Object> ui = MakeUi(R"(
Canvas: {}
ControlEvents: {}
children:
  volume:
    Rect: {size: [400, 40]}
    Image: {}
    Slider: {fill: volume/fill, handle: volume/knob, onChange: Changed}
    children:
      fill: {Rect: {anchorMin: 0, anchorMax: 1, size: 0}, Image: {}}
      knob: {Rect: {size: 30}, Image: {}}
)");
    Slider& slider = *ui->Child("volume")->Get<Slider>();
    // The slider is 400 wide around x = 480, so it runs from 280 to 680, and 380 is 100 / 400
    // along.
    Press({380.f, 320.f});  // a quarter of the way along
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-5f);
    EXPECT_NEAR(RectAt(ui, "volume/fill").ScreenBox().max.x, 380.f, 1e-3f);
    EXPECT_NEAR(At(ui, "volume/knob").x, 380.f, 1e-3f);
    MoveTo({900.f, 500.f});  // past the end
    Release({900.f, 500.f});
    EXPECT_EQ(slider.Value(), 1.f);
    EXPECT_EQ(ui->Get<ControlEvents>()->changes, 2);

    struct Case {
        SliderDirection direction;
        float from, to, pressX;
        bool whole;
        float value;
    };
    // From the right, 380 gives 1 - 0.25 = 0.75; 412 gives 0.33 * 10 = 3.3, rounded to 3; an empty
    // range from 5 to 5 can only give 5.
    const Case cases[] = {
        {SliderDirection::RightToLeft, 0.f, 1.f, 380.f, false, 0.75f},
        {SliderDirection::LeftToRight, 0.f, 10.f, 412.f, true, 3.f},
        {SliderDirection::LeftToRight, 5.f, 5.f, 600.f, false, 5.f},
    };
    for (const Case& test : cases) {
        slider.direction = test.direction;
        slider.minValue = test.from;
        slider.maxValue = test.to;
        slider.wholeNumbers = test.whole;
        Tap({test.pressX, 320.f});
        EXPECT_NEAR(slider.Value(), test.value, 1e-5f) << test.pressX;
    }
    // minValue is still 5 from the last case, so a value that is not a number reads as 5.
    slider.value = NAN;
    EXPECT_EQ(slider.Value(), slider.minValue);
    slider.interactable = false;
    // With the range widened to 5..10, the tap at 0.7 of the way would give 8.5 if the slider
    // still took input.
    slider.maxValue = 10.f;
    Tap({560.f, 320.f});
    EXPECT_EQ(slider.Value(), 5.f);
}

class TextInputTest : public UiTest {
protected:
    void SetUp() override {
        ui_ = MakeUi(R"(
Canvas: {}
ControlEvents: {}
children:
  name:
    Rect: {size: [300, 50]}
    Image: {}
    TextInput: {placeholder: hint, maxLength: 12, onChange: Changed, onSubmit: Submitted}
    children:
      hint: {Text: {text: Kingdom name}}
      typed: {Text: {}}
)");
        field_ = ui_->Child("name")->Get<TextInput>().get();
    }
    void Type(std::string text) {
        input().QueueText(std::move(text));
        Step();
    }
    void Key(Key key) {
        input().QueueKey(key);
        Step();
    }
    const std::string& Shown() { return ui_->Child("name/typed")->Get<Text>()->text; }

    Ref<Object> ui_;
    TextInput* field_ = nullptr;
};

TEST_F(TextInputTest, ATapFocusesItAndTypingEditsTheEndUpToItsLimit) {
    Type("lost");
    EXPECT_EQ(field_->text, "");
    EXPECT_TRUE(ui_->Child("name/hint")->IsActiveSelf());

    Tap({480.f, 320.f});
    EXPECT_TRUE(field_->IsFocused());
    EXPECT_FALSE(ui_->Child("name/hint")->IsActiveSelf());
    Type("Xin chà");
    Type("o");
    EXPECT_EQ(field_->text, "Xin chào");
    Key(Key::Backspace);
    EXPECT_EQ(field_->text, "Xin chà");
    // Seven characters plus nine would make 16, so only the first five are taken. The limit counts
    // characters, not bytes: the accented letters take more than one byte each in UTF-8.
    Type(" Việt Nam");  // twelve characters at most
    EXPECT_EQ(field_->text, "Xin chà Việt");
    EXPECT_EQ(Shown(), field_->text);
    // Three typed texts and one Backspace: a queued text counts once, however many characters it
    // brings.
    EXPECT_EQ(ui_->Get<ControlEvents>()->changes, 4);

    Key(Key::Enter);
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ui_->Get<ControlEvents>()->submits, 1);
    Type("!");
    EXPECT_EQ(field_->text, "Xin chà Việt");
}

TEST_F(TextInputTest, ATapElsewhereLetsGoAndAnEmptyFieldShowsItsPlaceholder) {
    Tap({480.f, 320.f});
    Type("ab");
    Tap({100.f, 100.f});
    EXPECT_FALSE(field_->IsFocused());
    Type("c");
    EXPECT_EQ(field_->text, "ab");

    field_->Focus();
    Key(Key::Backspace);
    Key(Key::Backspace);
    // One more than there are characters: an empty field must take it and stay empty.
    Key(Key::Backspace);
    EXPECT_EQ(field_->text, "");
    field_->Blur();
    Step();
    EXPECT_TRUE(ui_->Child("name/hint")->IsActiveSelf());
}

}  // namespace
}  // namespace tv
