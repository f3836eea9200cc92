#pragma once
#include <functional>

namespace engine {

struct MainLoopOptions {
    // Seconds of frames one tick of a browser's loop runs, at least one frame (a headless run does many
    // fixed-delta frames to the tick); 0: one frame a tick.
    double tickBudget = 0;
};

// Runs `frame` until it returns false, then `finish` once, and returns finish's exit code. On the
// desktop this is a plain loop. In a browser the frames come from its animation frame, so this call
// does not return (the caller's stack is gone by the first frame: what the frames use lives on the
// heap); finish's code goes to the page.
int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, MainLoopOptions options = {});

// One tick: frames until one returns false (then false), or until `budget` seconds of `now` have
// passed since the tick began (then true). At least one frame runs.
bool RunTick(const std::function<bool()>& frame, double budget, const std::function<double()>& now);

}  // namespace engine
