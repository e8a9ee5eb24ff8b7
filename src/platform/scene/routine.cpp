/*
 * Answers for and stops a task through a handle that may already be empty, and polls a condition
 * between frames.
 */
#include "platform/scene/routine.hpp"

#include "platform/scene/scheduler.hpp"

namespace tv {

RoutineHandle::operator bool() const {
    const Task* task = task_.get();
    return task && task->Alive();
}

void RoutineHandle::Stop() {
    if (Task* task = task_.get()) task->Stop();
}

Routine Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

}  // namespace tv
