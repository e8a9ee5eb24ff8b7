#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/scene/ref.hpp"

namespace tv {

class Task;

/// What a routine waits for. Made by the functions below.
struct Wait {
    enum class Kind { ScaledTime, RealTime, EndOfFrame };
    Kind kind = Kind::RealTime;
    float seconds = 0.f;
};

/// Scaled time. Lasts at least a frame; back-to-back waits carry their overshoot.
inline Wait Seconds(float seconds) {
    return {Wait::Kind::ScaledTime, seconds};
}
inline Wait RealSeconds(float seconds) {
    return {Wait::Kind::RealTime, seconds};
}
/// After the next frame's updates, also at time scale 0.
inline Wait NextFrame() {
    return {Wait::Kind::RealTime, 0.f};
}
/// After this frame's drawing, or the next one's if that has passed.
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

/// A coroutine that the frame loop steps; run it with `Component::StartRoutine`. It may `co_await` a `Wait` or
/// another routine.
///
/// Take parameters by value, and never write one as a lambda with captures: both would dangle at the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        Wait wait;
        Frame inner;  ///< The routine being awaited, owned by this one's frame.

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }

        std::suspend_always await_transform(Wait next) {
            wait = next;
            return {};
        }
        std::suspend_always await_transform(Routine&& routine) {
            inner = routine.frame_;
            return {};
        }
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (frame_) frame_.destroy();
    }

private:
    friend class Task;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

/// Asks once a frame, starting now.
Routine Until(std::function<bool()> condition);

/// Names a started routine. It reads as false once the routine has ended or was stopped in any way.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<Task> task) : task_(task) {}

    explicit operator bool() const;
    /// From inside the routine itself, it still runs on to its next wait.
    void Stop();

private:
    Ref<Task> task_;
};

}  // namespace tv
