#include "world/PowerupFastTime.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/Tween.hpp"
#include "world/Alphabet.hpp"
#include "world/BodyDrag.hpp"

using namespace engine;

namespace {
constexpr float kShrinkSeconds = 0.8f;
constexpr glm::vec3 kGone{0.01f, 0.01f, 0.01f};
}  // namespace

void PowerupFastTime::Start() {
    PowerupBase::Start();
    UseSpriteAsChild();
}

void PowerupFastTime::ActivatePowerup() {
    powerupState = PowerupState::Activated;
    if (IsPowerupActivated()) return;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_PowerupFastTime, 1.0f, 1.0f);
    Tween::PunchScale(m_PowerupChildGO.Get(), {1.2f, 1.2f, 1.2f}, 0.5f);
    StartRoutine(FastTimeSequence());
}

Routine PowerupFastTime::FastTimeSequence() {
    restorePending_ = true;
    effectStartedAt_ = Time::unscaledTime;
    Time::timeScale = kTimeScale;
    Alphabet::SetDrag(BodyDrag::Fast);
    SetMusicPitch(kMusicPitch);
    Physics::SetGravity(kGravity);
    Tween::ScaleTo(gameObject(), kGone, kShrinkSeconds);
    co_await WaitRealtime(kDuration);
    Restore();
    co_await Wait(kShrinkSeconds);
    Destroy(gameObject());
}

void PowerupFastTime::Restore() {
    restorePending_ = false;
    // A paused game stays paused: its resume sets the time scale.
    if (Time::timeScale != 0) Time::timeScale = 1;
    Alphabet::SetDrag(BodyDrag::Normal);
    SetMusicPitch(1.0f);
    Physics::SetGravity(kNormalGravity);
}

void PowerupFastTime::OnDestroy() {
    // Gone before its restoring step (the scene is left): gravity and drag outlive the scene.
    if (!restorePending_) return;
    Log::Info("PowerupFastTime: removed while running; normal time restored");
    Restore();
}

double PowerupFastTime::EffectSecondsLeft() const {
    if (!restorePending_) return 0;
    const double left = static_cast<double>(kDuration) - (Time::unscaledTime - effectStartedAt_);
    return left > 0 ? left : 0;
}
