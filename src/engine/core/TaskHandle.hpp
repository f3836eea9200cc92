#pragma once
#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RoutineScheduler.hpp"

namespace engine {

class Component;

// A routine that can be asked whether it runs, paused, stopped, and that reports its end:
// Finished(true) when stopped, Finished(false) when it ran out.
class TaskHandle {
public:
    TaskHandle(Component* owner, Routine routine, bool autoStart = true);
    ~TaskHandle();
    TaskHandle(const TaskHandle&) = delete;
    TaskHandle& operator=(const TaskHandle&) = delete;

    bool Running() const;
    bool Paused() const;
    void Start();
    void Stop();
    void Pause();
    void Unpause();
    Event<bool>& Finished();

private:
    struct State {
        Ref<Component> owner;
        RoutineId id = 0;
        bool running = false;
        bool paused = false;
        Routine pending;
        Event<bool> finished;
    };
    RoutineScheduler* Scheduler() const;
    std::shared_ptr<State> s_;
};

}  // namespace engine
