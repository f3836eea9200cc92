/*
 * Lets a caller start, pause and stop one routine through state shared with the scheduler's
 * callback. The scheduler is looked up through the owner on each call, so calls do nothing to it
 * once the owner is gone. Destroying the handle does not stop the routine.
 */
#include "engine/core/TaskHandle.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

TaskHandle::TaskHandle(Component* owner, Routine routine, bool autoStart) : s_(std::make_shared<State>()) {
    s_->owner = Ref<Component>(owner);
    s_->pending = std::move(routine);
    if (autoStart) Start();
}

TaskHandle::~TaskHandle() = default;

RoutineScheduler* TaskHandle::Scheduler() const {
    Component* c = s_->owner.Get();
    return (c && c->scene()) ? &c->scene()->routines() : nullptr;
}

bool TaskHandle::Running() const { return s_->running && s_->owner; }
bool TaskHandle::Paused() const { return s_->paused; }

void TaskHandle::Start() {
    if (s_->running || !s_->pending.Valid()) return;
    RoutineScheduler* sch = Scheduler();
    Component* c = s_->owner.Get();
    // The routine stays in pending, so Start can be tried again once the owner is active.
    if (!sch || !c->gameObject()->activeInHierarchy()) return;
    // Set before sch->Start, because a routine without waits finishes inside that call and the
    // callback clears the flag.
    s_->running = true;
    std::weak_ptr<State> weak = s_;
    s_->id = sch->Start(c, std::move(s_->pending), [weak](bool manual) {
        if (auto st = weak.lock()) {
            st->running = false;
            st->finished.Invoke(manual);
        }
    });
    // Applies a Pause made before the id was known.
    if (s_->paused && s_->running) sch->SetPaused(s_->id, true);
}

void TaskHandle::Stop() {
    if (!s_->running) return;
    if (RoutineScheduler* sch = Scheduler()) sch->Stop(s_->id);
}

void TaskHandle::Pause() {
    s_->paused = true;
    if (RoutineScheduler* sch = Scheduler(); sch && s_->running) sch->SetPaused(s_->id, true);
}

void TaskHandle::Unpause() {
    s_->paused = false;
    if (RoutineScheduler* sch = Scheduler(); sch && s_->running) sch->SetPaused(s_->id, false);
}

Event<bool>& TaskHandle::Finished() { return s_->finished; }

}  // namespace engine
