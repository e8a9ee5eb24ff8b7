/*
 * Checks how queued pointer, wheel, key and text input becomes the state of single frames, and how
 * SDL events become that input. The first tests queue by hand and call Step, which takes up what
 * is waiting but stops before a release that would end a press of the same frame. The later ones
 * pass SDL events through an InputTranslator into an Input and then step once. Held state and
 * position carry over from step to step, so the order of queueing and stepping is part of what is
 * checked.
 */
#include "platform/input/input.hpp"

#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/sdl_input.hpp"

namespace tv {
namespace {

struct Frame {
    bool pressed, held, released;
    Vec2 position;
};

// Each entry stands for one Step, so the list spells out consecutive frames without gaps. The
// trace adds the frame number, counted from 1, to a failure.
void ExpectFrames(Input& input, std::initializer_list<Frame> frames) {
    int number = 0;
    for (const Frame& frame : frames) {
        input.Step();
        SCOPED_TRACE(::testing::Message() << "frame " << ++number);
        EXPECT_EQ(input.PointerPressed(), frame.pressed);
        EXPECT_EQ(input.PointerHeld(), frame.held);
        EXPECT_EQ(input.PointerReleased(), frame.released);
        EXPECT_EQ(input.PointerPosition(), frame.position);
    }
}

TEST(Input, ATapWithinOneFrameIsSeenOverTwo) {
    Input input;
    input.QueuePress({1, 1});
    input.QueueMove({2, 2});
    input.QueueRelease({3, 3});
    input.QueueMove({4, 4});
    // The release would hide the press if both landed in one frame, so it waits, and the last move
    // waits behind it. Frame 1 ends at (2, 2), frame 2 takes the release at (3, 3) and ends at (4,
    // 4), and frame 3 keeps that position with no flag set.
    ExpectFrames(input, {{true, true, false, {2, 2}}, {false, false, true, {4, 4}}, {false, false, false, {4, 4}}});
}

TEST(Input, APressWhileHeldOrAReleaseWhileUpIsOnlyAMove) {
    Input input;
    input.QueueRelease({1, 0});
    input.QueuePress({2, 0});
    input.QueuePress({3, 0});
    input.QueueRelease({4, 0});
    input.QueueRelease({5, 0});
    // The release at (1, 0) finds the pointer up and the press at (3, 0) finds it down, so both
    // just move it. The release at (4, 0) waits for frame 2, where the one at (5, 0) has nothing
    // left to release and sets the final position.
    ExpectFrames(input, {{true, true, false, {3, 0}}, {false, false, true, {5, 0}}});
}

TEST(Input, WheelKeysAndTextLastOneFrameAndWaitBehindASecondPress) {
    Input input;
    input.QueueWheel(1.f);
    input.QueueWheel(0.5f);
    input.QueueKey(Key::Enter);
    input.QueueText("đá");
    input.QueuePress({0, 0});
    // This release cannot share a frame with its press, so it goes to the second step together
    // with the key and text queued after it. What came before stays in the first step, where the
    // wheel amounts add up to 1.5.
    input.QueueRelease({0, 0});
    input.QueueKey(Key::Back);
    input.QueueText("!");

    input.Step();
    EXPECT_EQ(input.Wheel(), 1.5f);
    EXPECT_TRUE(input.KeyPressed(Key::Enter));
    EXPECT_FALSE(input.KeyPressed(Key::Back));
    EXPECT_EQ(input.TypedText(), "đá");

    input.Step();
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_EQ(input.Wheel(), 0.f);
    EXPECT_FALSE(input.KeyPressed(Key::Enter));
    EXPECT_TRUE(input.KeyPressed(Key::Back));
    EXPECT_EQ(input.TypedText(), "!");
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        // SDL_Event is a union, so this assignment overwrites the type set above. It has to be
        // given again here, or it would become 0.
        event.motion = {.type = type, .which = which, .x = x, .y = y};
    } else {
        event.button = {.type = type, .which = which, .button = SDL_BUTTON_LEFT, .x = x, .y = y};
    }
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.tfinger = {.type = type, .fingerId = finger, .x = x, .y = y};
    return event;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.key = {.type = SDL_KEYDOWN, .repeat = static_cast<Uint8>(repeat), .keysym = {.sym = key}};
    return event;
}

class Translation : public testing::Test {
protected:
    // A window of 400 by 300 over 800 by 600 device pixels gives a scale of 2 both ways, so a
    // position left in window units shows up in the results.
    void SetUp() override { translator_.SetSizes({400, 300}, {800, 600}); }

    /// Steps the input once after translating the events.
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) translator_.Translate(event, input_);
        input_.Step();
    }

    InputTranslator translator_;
    Input input_;
};

TEST_F(Translation, MouseGoesToDevicePixelsWithYUp) {
    Feed({Mouse(SDL_MOUSEMOTION, 100, 50), Mouse(SDL_MOUSEBUTTONDOWN, 10, 0)});
    EXPECT_TRUE(input_.PointerPressed());
    // The button event carries its own position, which replaces that of the motion: x is 10 * 2 =
    // 20, and y is 600 - 0 * 2 = 600 because the axis is turned upwards.
    EXPECT_EQ(input_.PointerPosition(), Vec2(20, 600));
    // The mouse events that SDL makes from touches are left to the finger events.
    Feed({Mouse(SDL_MOUSEBUTTONUP, 10, 0, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(input_.PointerHeld());
    Feed({Mouse(SDL_MOUSEBUTTONUP, 400, 300)});
    EXPECT_TRUE(input_.PointerReleased());
    EXPECT_EQ(input_.PointerPosition(), Vec2(800, 0));
}

TEST_F(Translation, OnlyTheFirstFingerIsThePointer) {
    Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
    EXPECT_TRUE(input_.PointerPressed());
    // Finger positions are fractions of the window: x is 0.25 * 800 = 200 and y is 600 - 0.25 *
    // 600 = 450. The second finger touches in the same frame without moving the pointer.
    EXPECT_EQ(input_.PointerPosition(), Vec2(200, 450));
    Feed({Finger(SDL_FINGERMOTION, 8, 0.f, 0.f), Finger(SDL_FINGERUP, 8, 0.f, 0.f)});
    EXPECT_TRUE(input_.PointerHeld());
    EXPECT_EQ(input_.PointerPosition(), Vec2(200, 450));
    Feed({Finger(SDL_FINGERUP, 7, 0.5f, 1.f)});
    EXPECT_TRUE(input_.PointerReleased());
    EXPECT_EQ(input_.PointerPosition(), Vec2(400, 0));
    // Once the first finger is up, the next one to touch takes over.
    Feed({Finger(SDL_FINGERDOWN, 8, 0.f, 0.f)});
    EXPECT_TRUE(input_.PointerPressed());
}

TEST_F(Translation, KeysWheelAndText) {
    SDL_Event wheel{};
    // A flipped direction means that SDL reports the scroll with its sign reversed, so 2 has to
    // come out as -2.
    wheel.wheel = {.type = SDL_MOUSEWHEEL, .direction = SDL_MOUSEWHEEL_FLIPPED, .preciseY = 2.f};
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "ô");
    Feed({KeyDown(SDLK_AC_BACK), KeyDown(SDLK_KP_ENTER), wheel, text});
    EXPECT_TRUE(input_.KeyPressed(Key::Back));
    EXPECT_TRUE(input_.KeyPressed(Key::Enter));
    EXPECT_EQ(input_.Wheel(), -2.f);
    EXPECT_EQ(input_.TypedText(), "ô");

    // Holding Backspace deletes on; holding Escape or Enter does not repeat them.
    Feed({KeyDown(SDLK_ESCAPE, true), KeyDown(SDLK_RETURN, true), KeyDown(SDLK_BACKSPACE, true)});
    EXPECT_FALSE(input_.KeyPressed(Key::Back));
    EXPECT_FALSE(input_.KeyPressed(Key::Enter));
    EXPECT_TRUE(input_.KeyPressed(Key::Backspace));
    // Translate returns false for a key press it does not use. Letters reach the input through
    // text events.
    EXPECT_FALSE(translator_.Translate(KeyDown(SDLK_a), input_));
}

}  // namespace
}  // namespace tv
