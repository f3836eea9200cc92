#include "engine/app/MainLoop.hpp"

#include "engine/app/WebPage.hpp"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

bool RunTick(const std::function<bool()>& frame, double budget, const std::function<double()>& now) {
    if (budget <= 0) return frame();
    // The clock is read between runs of frames, each run half of what the frames so far say still fits:
    // a few readings a tick rather than one a frame (a browser's clock is dear next to a short frame).
    const double start = now();
    long done = 0;
    long run = 1;
    for (;;) {
        for (long i = 0; i < run; ++i, ++done)
            if (!frame()) return false;
        const double spent = now() - start;
        if (spent >= budget) return true;
        const double perFrame = spent / static_cast<double>(done);
        run = perFrame > 0 ? std::max(1L, static_cast<long>((budget - spent) / perFrame / 2)) : done;
    }
}

#ifdef __EMSCRIPTEN__

namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<int()> finish;
    double budget;
};

double PageSeconds() { return emscripten_get_now() / 1000.0; }

void Tick(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (RunTick(loop->frame, loop->budget, PageSeconds)) return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    delete loop;
    web::NoteExitCode(code);
}
}  // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, MainLoopOptions options) {
    auto* loop = new BrowserLoop{std::move(frame), std::move(finish), options.tickBudget};
    // 0 frames a second: the browser's animation frame. Does not return.
    emscripten_set_main_loop_arg(Tick, loop, 0, 1);
    return 0;
}

#else

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish, MainLoopOptions) {
    while (frame()) {
    }
    return finish();
}

#endif

}  // namespace engine
