/*
 * Update writes the object's position from movePosX each frame and then advances movePosX by
 * speed; Rest pauses the slide just by holding speed at zero while Update keeps running.
 */
#include "notify/Notify_Achievement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void Notify_Achievement::Start() {
    movePosX = startPos.x;
    speed = initialSpeed;
    transform()->SetPosition(startPos);
}

void Notify_Achievement::Update() {
    transform()->SetPosition({movePosX, startPos.y, 0.0f});
    if (movePosX > endPos.x) {
        engine::Destroy(gameObject());
        return;
    }
    // Cleared before the routine starts, because movePosX stays past the threshold in later frames
    // too.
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
