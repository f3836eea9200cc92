/*
 * Measures real seconds from a steady-clock point taken at program start, and puts the frame
 * clocks back to their defaults without moving that point.
 */
#include "engine/core/Time.hpp"

#include <chrono>

namespace engine {
namespace {
const auto g_start = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
    timeScale = 1;
    fixedDeltaTime = 0.02;
    maximumDeltaTime = 1.0 / 3.0;
    frameCount = 0;
    inFixedStep = false;
}

}  // namespace engine
