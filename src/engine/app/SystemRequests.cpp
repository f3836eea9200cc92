#include "engine/app/SystemRequests.hpp"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
bool EnvironmentAsks() {
    const char* v = std::getenv("VORNEL_REDUCED_MOTION");
    return v && (std::strcmp(v, "1") == 0 || strcasecmp(v, "true") == 0);
}
}  // namespace

#ifdef __EMSCRIPTEN__

bool SystemAsksReducedMotion() {
    // The page keeps Module.vornelReducedMotion up to date with the media query (web/pre.js); a page
    // without it is asked directly.
    return EM_ASM_INT({
        if (typeof Module['vornelReducedMotion'] === 'boolean') return Module['vornelReducedMotion'] ? 1 : 0;
        if (typeof matchMedia === 'function') return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
        return 0;
    }) != 0 || EnvironmentAsks();
}

#else

bool SystemAsksReducedMotion() { return EnvironmentAsks(); }

#endif

}  // namespace engine
