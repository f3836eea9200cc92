/*
 * Carries a banner across by adding speed to its x each frame, with Rest setting the speed to 0
 * and back. Start picks between this slide and FadeInPlace; still_ then keeps Update from moving
 * the banner or destroying it.
 */
#include "notify/Notify_Achievement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "notify/Motion.hpp"

void Notify_Achievement::Start() {
    movePosX = startPos.x;
    speed = initialSpeed;
    transform()->SetPosition(startPos);
    if (Motion::Reduced()) {
        still_ = true;
        movePosX = kRestFromX;
        transform()->SetPosition({movePosX, startPos.y, 0.0f});
        StartRoutine(FadeInPlace());
    }
}

engine::Routine Notify_Achievement::FadeInPlace() {
    Motion::Fade fade(gameObject());
    // 3.5 seconds of rest plus two fades of 0.3 make 4.1.
    const double span = kRestSeconds + 2.0 * Motion::kFadeSeconds;
    for (double t = 0; t < span; t += engine::Time::deltaTime) {
        fade.Apply(Motion::TurnAlpha(t, span));
        co_await engine::NextFrame();
    }
    engine::Destroy(gameObject());
}

void Notify_Achievement::Update() {
    if (still_) return;
    transform()->SetPosition({movePosX, startPos.y, 0.0f});
    if (movePosX > endPos.x) {
        engine::Destroy(gameObject());
        return;
    }
    // Without step1, each frame past 0.5 would start another rest.
    if (movePosX >= kRestFromX && step1) {
        step1 = false;
        StartRoutine(Rest());
    }
    movePosX += speed * static_cast<float>(engine::Time::deltaTime);
}

engine::Routine Notify_Achievement::Rest() {
    speed = 0;
    co_await engine::Wait(kRestSeconds);
    speed = initialSpeed;
}
