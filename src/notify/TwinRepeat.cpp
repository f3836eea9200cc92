/*
 * Starts an endless routine on enable: half a second's wait, then a punch every second.
 */
#include "notify/TwinRepeat.hpp"

#include "notify/Motion.hpp"

void TwinRepeat::OnEnable() { StartRoutine(PunchLoop()); }

engine::Routine TwinRepeat::PunchLoop() {
    co_await engine::Wait(0.5);
    for (;;) {
        Motion::Punch(gameObject(), {0.25f, 0.25f, 0.0f}, 0.5f);
        co_await engine::Wait(1.0);
    }
}
