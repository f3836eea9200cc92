/*
 * Applies a temporary pace to game-wide settings and takes it back. A tap starts PaceSequence,
 * which changes the settings, waits and calls Restore; if the object is destroyed first, OnDestroy
 * calls Restore instead. restorePending_ is true between the change and the restoring, so each
 * effect is undone once, and the running list holds the object for that same stretch.
 */
#include "world/PowerupTimeBase.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/Tween.hpp"
#include "notify/Motion.hpp"
#include "world/Alphabet.hpp"
#include "world/BodyDrag.hpp"

using namespace engine;

namespace {
constexpr glm::vec3 kGone{0.01f, 0.01f, 0.01f};
}  // namespace

void PowerupTimeBase::Start() {
    PowerupBase::Start();
    UseSpriteAsChild();
}

void PowerupTimeBase::ActivatePowerup() {
    powerupState = PowerupState::Activated;
    // A later tap ends here, before the sound, the punch and a second sequence.
    if (IsPowerupActivated()) return;
    // pace_.sound points to a member of AudioMgr and picks the clip from the live manager; null
    // means no sound.
    if (AudioMgr* audio = AudioMgr::I(); audio && pace_.sound) audio->PlaySound(audio->*pace_.sound, 1.0f, 1.0f);
    Motion::Punch(m_PowerupChildGO.Get(), {1.2f, 1.2f, 1.2f}, 0.5f);
    StartRoutine(PaceSequence());
}

Routine PowerupTimeBase::PaceSequence() {
    restorePending_ = true;
    effectStartedAt_ = Time::unscaledTime;
    RunningList().push_back(this);
    Time::timeScale = pace_.timeScale;
    Alphabet::SetDrag(pace_.drag);
    SetMusicPitch(pace_.musicPitch);
    if (pace_.gravity) Physics::SetGravity(*pace_.gravity);
    Tween::ScaleTo(gameObject(), kGone, kShrinkSeconds);
    // Waits in real time because the time scale has just changed: at 1.5, ten game seconds would
    // pass in about 6.7 real ones.
    co_await WaitRealtime(kDuration);
    Restore();
    if (pace_.shrinkAgainOnRestore) Tween::ScaleTo(gameObject(), kGone, kShrinkSeconds);
    co_await Wait(kShrinkSeconds);
    Destroy(gameObject());
}

void PowerupTimeBase::Restore() {
    restorePending_ = false;
    LeaveRunning();
    // A paused game stays paused: its resume sets the time scale.
    if (Time::timeScale != 0) Time::timeScale = 1;
    Alphabet::SetDrag(BodyDrag::Normal);
    SetMusicPitch(1.0f);
    if (pace_.gravity) Physics::SetGravity(kNormalGravity);
}

void PowerupTimeBase::OnDestroy() {
    // After a normal Restore the object has already left the list, and erasing it again does
    // nothing.
    LeaveRunning();
    // Gone before its restoring step (the scene is left): gravity and drag outlive the scene.
    if (!restorePending_) return;
    Log::Infof("{}: removed while running; normal time restored", pace_.name);
    Restore();
}

double PowerupTimeBase::EffectSecondsLeft() const {
    if (!restorePending_) return 0;
    // Started at 100 and asked at 103.5, this gives 6.5.
    const double left = kDuration - (Time::unscaledTime - effectStartedAt_);
    return left > 0 ? left : 0;
}

std::vector<PowerupTimeBase*>& PowerupTimeBase::RunningList() {
    // One list shared by all instances, holding plain pointers, so an object must leave it before
    // it is gone.
    static std::vector<PowerupTimeBase*> running;
    return running;
}

void PowerupTimeBase::LeaveRunning() {
    auto& running = RunningList();
    std::erase(running, this);
}
