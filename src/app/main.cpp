#include <cstdio>
#include <exception>

#include "app/Program.hpp"
#include "engine/app/WebPage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's history Back (popstate) calls this: the game's back key for one frame.
extern "C" EMSCRIPTEN_KEEPALIVE void vornel_web_back() { engine::web::PressBack(); }
#endif

int main(int argc, char** argv) {
    // Whatever escapes ends the program with a message and an exit code, never an abort.
    try {
        return Program::Main(argc - 1, argv + 1);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vornel: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "vornel: stopped by an unknown error\n");
    }
    engine::web::NoteExitCode(1);
    return 1;
}
