#include "engine/app/MainLoop.hpp"

#include "engine/app/WebPage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

bool RunTick(const std::function<bool()>& frame, double budget, const std::function<double()>& now) {
    const double start = budget > 0 ? now() : 0;
    do {
        if (!frame()) return false;
    } while (budget > 0 && now() - start < budget);
    return true;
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
