/*
 * Asks the game controller for a hint when tapped, then shrinks and removes the powerup.
 * ActivatePowerup lets the first tap through to WordHintSequence, which also runs its course
 * without a controller.
 */
#include "world/PowerupWordHint.hpp"

#include "audio/AudioMgr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tween.hpp"
#include "gameplay/GameManagerVornel.hpp"

using namespace engine;

void PowerupWordHint::Start() {
    PowerupBase::Start();
    UseSpriteAsChild();
}

void PowerupWordHint::ActivatePowerup() {
    powerupState = PowerupState::Activated;
    if (IsPowerupActivated()) return;
    if (AudioMgr* audio = AudioMgr::I()) audio->PlaySound(audio->aud_PowerupWordHint, 1.0f, 1.0f);
    StartRoutine(WordHintSequence());
}

Routine PowerupWordHint::WordHintSequence() {
    if (GameManagerVornel* game = GameManagerVornel::I())
        game->ShowWordHint();
    else
        Log::Warning("PowerupWordHint: no game controller in the scene to give a hint");
    Tween::ScaleTo(gameObject(), {0.01f, 0.01f, 0.01f}, kShrinkSeconds);
    // Counted in real seconds, so a changed time scale does not delay the removal.
    co_await WaitRealtime(kShrinkSeconds);
    Destroy(gameObject());
}
