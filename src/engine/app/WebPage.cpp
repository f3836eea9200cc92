/*
 * Passes messages between the program and its browser page through fields, functions and events on
 * the page's Module and window; in other builds the same calls are empty stubs. PressBack is
 * shared by both builds and goes through the current App to its platform.
 */
#include "engine/app/WebPage.hpp"

#include "engine/app/App.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::web {

#ifdef __EMSCRIPTEN__

void Persist() {
    EM_ASM({
        if (Module.vornelPersist) Module.vornelPersist();
    });
}

std::string PersistProblem() {
    // Tests a plain flag first, so the script string is built only when there is a problem.
    if (!EM_ASM_INT({ return Module.vornelPersistProblem ? 1 : 0; })) return {};
    const char* why = emscripten_run_script_string("String(Module.vornelPersistProblem)");
    // The returned text sits in a buffer that Emscripten reuses, so it is copied into the result
    // at once.
    return why && *why ? why : "no lasting storage";
}

void NoteFirstFrame() {
    EM_ASM({
        Module.vornelFirstFrameMs = performance.now();
        if (typeof window !== 'undefined') window.dispatchEvent(new Event('vornel-first-frame'));
    });
}

void NoteExitCode(int code) {
    EM_ASM({
        Module.vornelExitCode = $0;
        if (typeof window !== 'undefined') window.dispatchEvent(new CustomEvent('vornel-exit', {detail: $0}));
    }, code);
}

bool PageHidden() { return EM_ASM_INT({ return (typeof document !== 'undefined' && document.hidden) ? 1 : 0; }) != 0; }

std::filesystem::path PackedDataFolder() { return "/assets"; }

#else

void Persist() {}
std::string PersistProblem() { return {}; }
void NoteFirstFrame() {}
void NoteExitCode(int) {}
bool PageHidden() { return false; }
std::filesystem::path PackedDataFolder() { return {}; }

#endif

void PressBack() {
    // Does nothing when no app is current.
    if (App* app = App::Current()) app->platform().PressBack();
}

}  // namespace engine::web
