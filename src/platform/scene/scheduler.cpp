/*
 * Keeps timed work in three lists, tasks, calls and dooms, and carries out what is due in two
 * passes, StepTimed and StepEndOfFrame. Start and both passes step a routine through Resume: Run
 * goes on to the next wait, and Begin turns that wait into a due time or frame. Work that ends
 * during a pass is only marked; Compact removes it once the lists have been walked.
 */
#include "platform/scene/scheduler.hpp"

#include <algorithm>

#include "platform/content/component_type.hpp"
#include "platform/core/log.hpp"
#include "platform/scene/guard.hpp"
#include "platform/scene/object.hpp"
#include "platform/scene/time.hpp"

namespace tv {
namespace {

/// Sums of float steps land a hair either side of a wait's end; this keeps them on the side of the wait.
constexpr double kSlack = 1e-6;

// For a due time of 1.0, 0.9999995 counts as reached and 0.99999 does not.
bool Reached(double now, double due) {
    return now + kSlack >= due;
}

}  // namespace

// Copies the owner's epoch; once the owner's differs, Alive reads false for the tasks started
// before.
Task::Task(Component& owner, Routine routine)
    : owner_(&owner), epoch_(owner.routineEpoch_), routine_(std::move(routine)) {}

bool Task::Alive() const {
    const Component* owner = owner_.get();
    return !stopped_ && owner && owner->routineEpoch_ == epoch_ && !owner->dying_;
}

// A running coroutine's frame must not be destroyed, so a routine that stops itself keeps it until
// Run returns and Resume calls this again; the second Retire does nothing.
void Task::Stop() {
    stopped_ = true;
    Retire();
    if (!running_) routine_.reset();
}

Scheduler::~Scheduler() {
    // Frames may hold routines of their own; free the outer ones first, which free the inner.
    for (auto& task : tasks_) task->routine_.reset();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    auto task = std::make_unique<Task>(owner, std::move(routine));
    const RoutineHandle handle(Ref<Task>(task.get()));
    Resume(*task);
    if (task->routine_) tasks_.push_back(std::move(task));
    return handle;
}

const Wait* Task::Run() {
    for (;;) {
        Frame parent{}, at = routine_->frame_;
        while (at.promise().inner) {
            parent = at;
            at = at.promise().inner;
        }
        try {
            at.resume();
        } catch (const std::exception& error) {
            if (const Component* owner = owner_.get()) {
                ReportFault(typeid(*owner), error);
            } else {
                ReportFault(typeid(*this), error);
            }
            // Null ends the whole chain: an inner routine's exception is not passed to the one
            // awaiting it.
            return nullptr;
        }
        if (!Alive()) return nullptr;
        if (at.done()) {
            if (!parent) return nullptr;
            // With the link cleared, the parent is the innermost and resumes at once, without a
            // wait between.
            parent.promise().inner = {};
            continue;
        }
        if (!at.promise().inner) return &at.promise().wait;
        // An awaited routine runs its first step at once.
    }
}

void Scheduler::Resume(Task& task) {
    task.running_ = true;
    const Wait* wait = task.Run();
    task.running_ = false;
    if (wait) {
        Begin(task, *wait);
    } else {
        task.Stop();
    }
}

void Scheduler::Begin(Task& task, Wait wait) {
    // Due at 1.0 but resumed at 1.25, a routine that now waits Seconds(1) is due at 2.0, not 2.25.
    // A change of clock starts from now instead.
    const bool carry = task.carry_ && task.wait_.kind == wait.kind;
    task.carry_ = false;
    task.wait_ = wait;
    switch (wait.kind) {
        case Wait::Kind::ScaledTime:
            task.due_ = (carry ? task.due_ : Time::Now()) + std::max(wait.seconds, 0.f);
            task.frame_ = Time::Frame();
            break;
        case Wait::Kind::RealTime:
            task.due_ = (carry ? task.due_ : Time::RealNow()) + std::max(wait.seconds, 0.f);
            task.frame_ = Time::Frame();
            break;
        // A routine started inside StepEndOfFrame in frame 7 gets 8, so the loop there, which also
        // reaches added tasks, passes it over.
        case Wait::Kind::EndOfFrame: task.frame_ = Time::Frame() + (endOfFrameDone_ ? 1 : 0); break;
    }
}

void Scheduler::StepTimed() {
    endOfFrameDone_ = false;
    const std::uint64_t frame = Time::Frame();
    // A resumed task can start others and grow the list, hence the index; the Task itself stays
    // put behind its pointer.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (!task.routine_) continue;
        if (!task.Alive()) {
            task.Stop();
            continue;
        }
        if (task.wait_.kind == Wait::Kind::EndOfFrame || task.frame_ >= frame) continue;
        const double now = task.wait_.kind == Wait::Kind::ScaledTime ? Time::Now() : Time::RealNow();
        if (!Reached(now, task.due_)) continue;
        task.carry_ = true;
        Resume(task);
    }

    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& call = calls_[i];
        Component* owner = call.owner.get();
        if (call.done || !owner) {
            call.done = true;
            continue;
        }
        if (call.frame >= frame || !Reached(Time::Now(), call.due)) continue;
        // What runs below may add calls and move this entry in memory, so it is updated, and its
        // method or action taken out, first.
        const std::string_view method = call.method;
        if (call.period > 0.f) {
            // Steps from the due time, not from now: due at 2.0 with a period of 0.5 and run at
            // 2.1, it is next due at 2.5.
            call.due += call.period;
            call.frame = frame;
            owner->Send(method);
        } else {
            call.done = true;
            if (method.empty()) {
                const Action action = std::move(call.action);
                Guarded(*owner, action);
            } else {
                owner->Send(method);
            }
        }
    }

    for (std::size_t i = 0; i < dooms_.size(); ++i) {
        if (Object* object = dooms_[i].object.get(); object && Reached(Time::Now(), dooms_[i].due)) {
            dooms_[i].object = {};
            object->Destroy();
        }
    }
    Compact();
}

void Scheduler::StepEndOfFrame() {
    endOfFrameDone_ = true;
    const std::uint64_t frame = Time::Frame();
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        Task& task = *tasks_[i];
        if (!task.routine_ || task.wait_.kind != Wait::Kind::EndOfFrame || task.frame_ > frame) continue;
        if (!task.Alive()) {
            task.Stop();
            continue;
        }
        Resume(task);
    }
    Compact();
}

// A running task is passed over; Run finds it no longer alive after its step, and Resume frees it
// then.
void Scheduler::DropDying() {
    for (auto& task : tasks_) {
        if (task->routine_ && !task->running_ && !task->Alive()) task->Stop();
    }
}

void Scheduler::Compact() {
    std::erase_if(tasks_, [](const auto& task) { return !task->routine_; });
    std::erase_if(calls_, [](const Call& call) { return call.done; });
    std::erase_if(dooms_, [](const Doom& doom) { return !doom.object; });
}

void Scheduler::CallAfter(Component& owner, float seconds, float period, std::string_view method, Action action) {
    if (!method.empty()) {
        const ComponentType* type = owner.Type();
        const ComponentType::Member* member = type ? type->FindMember(method) : nullptr;
        if (!member || !member->call) {
            Log::Fault(std::string(type ? type->name : "a component without TV_COMPONENT") + " has no method '" +
                       std::string(method) + "' to call later");
            return;
        }
        // The entry keeps only a view, and the caller's text may not outlast this call.
        method = member->name;
    }
    calls_.push_back({.owner = &owner,
                      .method = method,
                      .action = std::move(action),
                      .due = Time::Now() + std::max(seconds, 0.f),
                      .period = period,
                      .frame = Time::Frame()});
}

// Only marks, since a call may cancel from within StepTimed's loop, where erasing would shift the
// entries still to come.
void Scheduler::Cancel(const Component& owner, std::string_view method) {
    for (Call& call : calls_) {
        if (call.owner == &owner && (method.empty() || call.method == method)) call.done = true;
    }
}

void Scheduler::DestroyAfter(Object& object, float seconds) {
    dooms_.push_back({&object, Time::Now() + seconds});
}

}  // namespace tv
