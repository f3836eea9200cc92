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

// Elapsed time summed from frame deltas, or a limit written as a float constant (0.8f), misses a decimal
// limit by a rounding error in either direction. Every comparison of elapsed time with a limit allows
// this much, so a timer neither fires a frame early nor slips a frame late; it is far below any frame.
inline constexpr double kTimeTolerance = 1e-6;  // seconds

// A wait of `limit` seconds is over: `elapsed` has reached it.
constexpr bool TimeReached(double elapsed, double limit) { return elapsed >= limit - kTimeTolerance; }
// A timer that acts after more than `limit` seconds: `elapsed` has passed it. With the time counted
// before the current frame's delta is added, it acts on the first frame past the limit.
constexpr bool TimeExceeded(double elapsed, double limit) { return elapsed > limit + kTimeTolerance; }

}  // namespace engine
