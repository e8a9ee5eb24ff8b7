#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/scene/world.hpp"

namespace tv {

enum class Key { Back, Enter, Backspace };

/// One pointer (the mouse or the first finger) and the keyboard, as they stand in this frame.
///
/// The window or the lab queues events; a frame takes at most one press or release, so no tap is too short to see.
class Input final : public System {
public:
    Input() : System(Phase::Input) {}

    /// In screen pixels from the bottom left.
    Vec2 PointerPosition() const { return position_; }
    bool PointerPressed() const { return pressed_; }
    /// Also in the frame of the press, but not in that of the release.
    bool PointerHeld() const { return held_; }
    bool PointerReleased() const { return released_; }
    /// Notches in this frame; positive is away from the player.
    float Wheel() const { return wheel_; }
    bool KeyPressed(Key key) const;
    /// UTF-8 typed in this frame.
    const std::string& TypedText() const { return typed_; }

    void QueueMove(Vec2 position);
    void QueuePress(Vec2 position);
    void QueueRelease(Vec2 position);
    void QueueWheel(float notches);
    void QueueKey(Key key);
    void QueueText(std::string text);

    void Step() override;

private:
    struct Event {
        enum class Kind { Move, Press, Release, Wheel, Key, Text } kind;
        Vec2 position{0.f};
        float notches = 0.f;
        Key key = Key::Back;
        std::string text{};
    };

    std::deque<Event> queue_;
    Vec2 position_{0.f};
    bool pressed_ = false, held_ = false, released_ = false;
    float wheel_ = 0.f;
    std::vector<Key> keys_;
    std::string typed_;
};

inline Input& input() {
    return world().Use<Input>();
}

}  // namespace tv
