/*
 * Maps SDL events to calls on the Input queue and tells the caller by the result whether the event
 * was used. Mouse positions come in window points and go through FromPoints; finger positions come
 * as fractions of the window and are scaled on the spot. Between events only the sizes and the
 * pointer's finger are remembered.
 */
#include "platform/input/sdl_input.hpp"

#include <SDL.h>

#include "platform/input/input.hpp"

namespace tv {

Vec2 InputTranslator::FromPoints(float x, float y) const {
    // The lower bound of 1 keeps a window of size zero from dividing by zero. With 800x600 points
    // and 1600x1200 pixels, (100, 50) becomes (200, 1100).
    const Vec2 scale = pixels_ / glm::max(points_, Vec2{1.f});
    return {x * scale.x, pixels_.y - y * scale.y};
}

bool InputTranslator::Translate(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // Touches also arrive as mouse events; the finger events below stand for them.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.QueueMove(FromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
            const Vec2 at = FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            event.type == SDL_MOUSEBUTTONDOWN ? input.QueuePress(at) : input.QueueRelease(at);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = event.wheel.preciseY;
            input.QueueWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& touch = event.tfinger;
            // Only a finger that lands while none is the pointer takes the role. Another one fails
            // the next test until it lifts and lands anew, and an empty finger_ equals no id, so
            // stray motions and lifts drop out too.
            if (event.type == SDL_FINGERDOWN && !finger_) finger_ = touch.fingerId;
            if (finger_ != touch.fingerId) return false;
            const Vec2 at{touch.x * pixels_.x, (1.f - touch.y) * pixels_.y};
            if (event.type == SDL_FINGERDOWN) {
                input.QueuePress(at);
            } else if (event.type == SDL_FINGERMOTION) {
                input.QueueMove(at);
            } else {
                input.QueueRelease(at);
                finger_.reset();
            }
            return true;
        }
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !event.key.repeat) {
                input.QueueKey(Key::Back);
            } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat) {
                input.QueueKey(Key::Enter);
            } else if (key == SDLK_BACKSPACE) {
                // Unlike Back and Enter, this takes key repeats, so holding the key goes on
                // deleting.
                input.QueueKey(Key::Backspace);
            } else {
                return false;
            }
            return true;
        }
        case SDL_TEXTINPUT: input.QueueText(event.text.text); return true;
        default: return false;
    }
}

}  // namespace tv
