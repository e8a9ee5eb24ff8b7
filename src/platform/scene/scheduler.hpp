#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/component.hpp"

// The world's timed work: routines, delayed and repeating calls, and delayed destruction. Only the scene runtime
// includes this.

namespace tv {

/// A started routine and what it waits for.
class Task final : public Entity {
public:
    Task(Component& owner, Routine routine);

    /// Neither stopped nor cut off by its component's deactivation or end.
    bool Alive() const;
    /// Ends it for good; its frame goes now unless it is running, else when it next waits.
    void Stop();

private:
    friend class Scheduler;
    using Frame = Routine::Frame;

    /// Runs on to the routine's next wait and gives it, or null once the routine has ended in any way.
    const Wait* Run();

    Ref<Component> owner_;
    std::uint32_t epoch_;
    std::optional<Routine> routine_;
    Wait wait_;
    double due_ = 0.0;         ///< On the clock of the wait's kind.
    std::uint64_t frame_ = 0;  ///< The frame in which the wait began, or for an end-of-frame wait, ends.
    bool carry_ = false;       ///< Resumed by a timed wait: a timed wait now begins where that one was due.
    bool running_ = false, stopped_ = false;
};

class Scheduler {
public:
    ~Scheduler();

    /// Runs the first step; the handle reads false if the routine ended there.
    RoutineHandle Start(Component& owner, Routine routine);

    void CallAfter(Component& owner, float seconds, float period, std::string_view method, Action action);
    /// Names compare by text; an empty name cancels every call of the owner.
    void Cancel(const Component& owner, std::string_view method);
    void DestroyAfter(Object& object, float seconds);

    /// Timed waits and delayed calls, after the updates.
    void StepTimed();
    void StepEndOfFrame();
    /// Frees the routines of components that are being destroyed, before their memory goes.
    void DropDying();

private:
    struct Call {
        Ref<Component> owner;
        std::string_view method;  ///< A registered name, which lives as long as the program.
        Action action;
        double due;
        float period;  ///< 0 for a single call.
        std::uint64_t frame;
        bool done = false;
    };
    struct Doom {
        Ref<Object> object;
        double due;
    };

    void Resume(Task& task);
    void Begin(Task& task, Wait wait);
    void Compact();

    std::vector<std::unique_ptr<Task>> tasks_;
    std::vector<Call> calls_;
    std::vector<Doom> dooms_;
    bool endOfFrameDone_ = false;
};

}  // namespace tv
