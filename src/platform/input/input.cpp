/*
 * Gathers pointer, wheel and keyboard events in one queue and turns them into the state of a
 * frame. The Queue methods only append, so nothing that a reader sees changes until Step takes
 * events from the front, in order of arrival. Position and held state carry over between frames;
 * the rest is cleared as Step begins.
 */
#include "platform/input/input.hpp"

#include <algorithm>

namespace tv {

bool Input::KeyPressed(Key key) const {
    return std::ranges::find(keys_, key) != keys_.end();
}

void Input::QueueMove(Vec2 position) {
    queue_.push_back({.kind = Event::Kind::Move, .position = position});
}

void Input::QueuePress(Vec2 position) {
    queue_.push_back({.kind = Event::Kind::Press, .position = position});
}

void Input::QueueRelease(Vec2 position) {
    queue_.push_back({.kind = Event::Kind::Release, .position = position});
}

void Input::QueueWheel(float notches) {
    queue_.push_back({.kind = Event::Kind::Wheel, .notches = notches});
}

void Input::QueueKey(Key key) {
    queue_.push_back({.kind = Event::Kind::Key, .key = key});
}

void Input::QueueText(std::string text) {
    queue_.push_back({.kind = Event::Kind::Text, .text = std::move(text)});
}

void Input::Step() {
    pressed_ = released_ = false;
    wheel_ = 0.f;
    keys_.clear();
    typed_.clear();

    // A press or release that is not the frame's first waits, with all that came after it, for the next frame.
    bool changed = false;
    while (!queue_.empty()) {
        Event& event = queue_.front();
        // A press while held, or a release while not held, is no change: it only moves the pointer
        // and never ends the frame's share.
        const bool press = event.kind == Event::Kind::Press && !held_;
        const bool release = event.kind == Event::Kind::Release && held_;
        // A tap queued whole gives pressed_ and held_ in this Step; its release stays at the front
        // of the queue and gives released_ in the next.
        if ((press || release) && changed) break;
        switch (event.kind) {
            case Event::Kind::Press:
            case Event::Kind::Release:
                pressed_ = pressed_ || press;
                released_ = released_ || release;
                held_ = held_ ? !release : press;
                changed = changed || press || release;
                [[fallthrough]];
            case Event::Kind::Move: position_ = event.position; break;
            case Event::Kind::Wheel: wheel_ += event.notches; break;
            case Event::Kind::Key: keys_.push_back(event.key); break;
            case Event::Kind::Text: typed_ += event.text; break;
        }
        queue_.pop_front();
    }
}

}  // namespace tv
