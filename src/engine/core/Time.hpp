#pragma once
#include <cstdint>

namespace engine {

// Clocks of the running app. Game time is scaled by timeScale; unscaled time is not.
struct Time {
    static inline double time = 0;               // game time at the start of this frame
    static inline double deltaTime = 0;          // scaled; fixedDeltaTime inside FixedUpdate
    static inline double unscaledTime = 0;
    static inline double unscaledDeltaTime = 0;
    static inline double timeScale = 1;
    static inline double fixedDeltaTime = 0.02;
    static inline double fixedTime = 0;          // game time of the last fixed step
    static inline double maximumDeltaTime = 1.0 / 3.0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedStep = false;
    // Real seconds since the app started, read live (for real-time helpers between frames).
    static double realtimeSinceStartup();

    static void Reset();
};

}  // namespace engine
