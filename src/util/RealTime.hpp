#pragma once
#include "engine/core/Time.hpp"

// Unscaled clocks: they run on while the game's time scale is 0 (pause).
class RealTime {
public:
    // Seconds since the app started, at the start of this frame.
    static double time() { return engine::Time::unscaledTime; }
    static double deltaTime() { return engine::Time::unscaledDeltaTime; }
};
