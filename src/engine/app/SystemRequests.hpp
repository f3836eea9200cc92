#pragma once

namespace engine {

// What the system in which the program runs asks of every program, as the platform tells it; the game
// decides what to do with it.

// The system asks for reduced motion. In a browser: the page's prefers-reduced-motion, followed while
// the program runs. On the desktop: the environment variable VORNEL_REDUCED_MOTION ("1" or "true"
// asks, anything else does not), which a desktop's session may set from its own setting; the desktop's
// settings service is not asked, as that is a blocking call to another program. Cheap enough for every
// frame.
bool SystemAsksReducedMotion();

}  // namespace engine
