/*
 * Each half-second punch is over well before the one-second wait that follows it ends.
 */
#include "notify/TwinRepeat.hpp"

#include "engine/tween/Tween.hpp"

void TwinRepeat::OnEnable() { StartRoutine(PunchLoop()); }

engine::Routine TwinRepeat::PunchLoop() {
    co_await engine::Wait(0.5);
    for (;;) {
        engine::Tween::PunchScale(gameObject(), {0.25f, 0.25f, 0.0f}, 0.5f);
        co_await engine::Wait(1.0);
    }
}
