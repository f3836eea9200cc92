#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.hpp"

namespace engine {

class Component;
using RoutineId = uint64_t;

// Runs the routines of one scene; owned by the scene.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait. The id reads as not running if it ended there.
    RoutineId Start(Component* owner, Routine routine, std::function<void(bool manual)> onFinish = nullptr);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    void SetPaused(RoutineId id, bool paused);
    bool IsRunning(RoutineId id) const;
    bool IsPaused(RoutineId id) const;
    // Resumes every routine whose wait is over (frame step 6).
    void Step();
    size_t Count() const;
    // Drops every routine without running it further (scene teardown).
    void Clear();

private:
    struct Entry {
        RoutineId id = 0;
        Component* owner = nullptr;
        Routine::Handle root;
        RoutineState state;
        bool paused = false;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
        std::function<void(bool)> onFinish;
    };
    void Resume(Entry& e);
    void Finish(Entry& e, bool manual);
    Entry* FindEntry(RoutineId id) const;
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
