#include "world/PowerupSlowTime.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tween.hpp"
#include "world/Alphabet.hpp"
#include "world/BodyDrag.hpp"

using namespace engine;

namespace {
constexpr float kShrinkSeconds = 0.8f;
constexpr glm::vec3 kGone{0.01f, 0.01f, 0.01f};
}  // namespace

void PowerupSlowTime::Start() {
    PowerupBase::Start();
    UseSpriteAsChild();
}

void PowerupSlowTime::ActivatePowerup() {
    powerupState = PowerupState::Activated;
    if (IsPowerupActivated()) return;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_PowerupSlowTime, 1.0f, 1.0f);
    StartRoutine(SlowTimeSequence());
}

Routine PowerupSlowTime::SlowTimeSequence() {
    Tween::PunchScale(m_PowerupChildGO.Get(), {1.2f, 1.2f, 1.2f}, 0.5f);
    restorePending_ = true;
    effectStartedAt_ = Time::unscaledTime;
    Time::timeScale = kTimeScale;
    Alphabet::SetDrag(BodyDrag::Slow);
    SetMusicPitch(kMusicPitch);
    Tween::ScaleTo(gameObject(), kGone, kShrinkSeconds);
    co_await WaitRealtime(kDuration);
    Restore();
    Tween::ScaleTo(gameObject(), kGone, kShrinkSeconds);
    co_await Wait(kShrinkSeconds);
    Destroy(gameObject());
}

void PowerupSlowTime::Restore() {
    restorePending_ = false;
    // A paused game stays paused: its resume sets the time scale.
    if (Time::timeScale != 0) Time::timeScale = 1;
    Alphabet::SetDrag(BodyDrag::Normal);
    SetMusicPitch(1.0f);
}

void PowerupSlowTime::OnDestroy() {
    // Gone before its restoring step (the scene is left): the drag outlives the scene.
    if (!restorePending_) return;
    Log::Info("PowerupSlowTime: removed while running; normal time restored");
    Restore();
}

double PowerupSlowTime::EffectSecondsLeft() const {
    if (!restorePending_) return 0;
    const double left = static_cast<double>(kDuration) - (Time::unscaledTime - effectStartedAt_);
    return left > 0 ? left : 0;
}
